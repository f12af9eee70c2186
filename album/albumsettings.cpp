#include "albumsettings.h"

#include <array>
#include <optional>

namespace {

struct TDimensions {
  std::int32_t Width;
  std::int32_t Height;
};

// The default dimensions of each size choice, in TPhotoSize order (small, medium, large,
// original, custom); a thumbnail of the original size keeps the dimensions it had.
constexpr std::array<std::optional<TDimensions>, 5> kPhotoDimensions = {
    {TDimensions{320, 240}, TDimensions{640, 480}, TDimensions{800, 600}, TDimensions{1024, 768},
     TDimensions{1024, 768}}};
constexpr std::array<std::optional<TDimensions>, 5> kThumbDimensions = {
    {TDimensions{80, 60}, TDimensions{100, 75}, TDimensions{140, 105}, std::nullopt,
     TDimensions{200, 150}}};

// Sets width and height to the choice's default dimensions; a choice without them (or outside
// the enumeration) leaves them as they are.
void ApplyDimensions(const std::array<std::optional<TDimensions>, 5>& table, TPhotoSize value,
                     std::int32_t& width, std::int32_t& height) {
  const auto index = static_cast<std::size_t>(value);
  if (index >= table.size() || !table[index]) return;
  width = table[index]->Width;
  height = table[index]->Height;
}

}  // namespace

TAlbumSettings::TAlbumSettings() {
  SetThumbSize(TPhotoSize::Medium);
  SetPhotoSize(TPhotoSize::Medium);
}

void TAlbumSettings::SetOutputDirectory(const QString& path) {
  OutputDirectory_ = path;
  if (!OutputDirectory_.isEmpty() && !OutputDirectory_.endsWith(u'/')) OutputDirectory_ += u'/';
}

void TAlbumSettings::SetPhotoSize(TPhotoSize value) {
  PhotoSize_ = value;
  ApplyDimensions(kPhotoDimensions, value, PhotoWidth, PhotoHeight);
}

void TAlbumSettings::SetThumbSize(TPhotoSize value) {
  ThumbSize_ = value;
  ApplyDimensions(kThumbDimensions, value, ThumbWidth, ThumbHeight);
}

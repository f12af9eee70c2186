#pragma once

#include <cstdint>
#include <memory>

#include <QString>

class TPhotoMetadata;
class TPhotograph;

// Quarter turns applied to a photograph when it is shown and generated.
enum class TRotation : std::uint8_t { None = 0, Left = 1, Right = 2, UpsideDown = 3 };

// Size choice for generated photographs and thumbnails; Custom is the "Extra Large" choice.
enum class TPhotoSize : std::uint8_t { Small = 0, Medium = 1, Large = 2, Original = 3, Custom = 4 };

// Text forms "none", "left", "right", "upsidedown"; any other value gives "unknown".
QString RotationToText(TRotation value);
// Text forms "small", "medium", "large", "original", "custom"; any other value gives "unknown".
QString PhotoSizeToText(TPhotoSize value);
// Exact, case-sensitive match of a text form; anything else fails with
// "Can't convert to rotation".
TRotation TextToRotation(const QString& text);
// Exact, case-sensitive match of a text form; anything else fails with
// "Can't convert to photo size".
TPhotoSize TextToPhotoSize(const QString& text);
// The quarter turns that stand an image upright whose EXIF Orientation is given: 6 and 5 right,
// 8 and 7 left, 3 and 4 upside down; 1, 2, a missing tag (0) and anything else none. A turn
// cannot undo a mirror image, so 2, 4, 5 and 7 come out upright but mirrored.
TRotation RotationForExifOrientation(int orientation);

// One photograph of an album: its source file, the title and caption the user gives it, the
// rotation to apply, and the metadata read from the file.
class TPhotograph {
 public:
  TPhotograph();
  ~TPhotograph();
  TPhotograph(const TPhotograph&) = delete;
  TPhotograph& operator=(const TPhotograph&) = delete;

  QString Title;
  QString Caption;  // lines separated by CR LF
  TRotation Rotation = TRotation::None;
  // Base name of the generated files; assigned at the start of every generation run.
  QString OutputName;

  const QString& FileName() const { return FileName_; }
  // True when the file did not exist when FileName was last set; not re-evaluated later.
  bool Missing() const { return Missing_; }
  const TPhotoMetadata& Metadata() const { return *Metadata_; }

  // Sets FileName and Missing. When the file exists its metadata is read again; then (also from
  // metadata kept from an earlier file when this one does not exist) Title and Caption are taken
  // from it. The title is the IPTC Headline, else the IPTC Object Name, else XMP dc:title; the
  // caption the IPTC Caption, else XMP dc:description, else EXIF ImageDescription, leaving out
  // camera boilerplate (TPhotoMetadata::IsCameraBoilerplate). With an IPTC segment both are
  // replaced, by empty text when no source gives any; without one, each is replaced only by a
  // text a source gives. Never fails.
  void SetFileName(const QString& path);

  // SetFileName for a file the user chose to replace this photograph's file with. Fails with
  // "Cannot use "PATH" for this photograph. PROBLEM" (see FileNameProblem) when an album file
  // could not give the name back, and then changes nothing.
  void Relocate(const QString& path);

  // What SetFileName changes: the file, whether it is missing, its metadata, and the title and
  // caption taken from it. Kept so that it can be put back exactly, without looking at the file
  // again.
  struct TFileState {
    QString FileName;
    bool Missing = false;
    std::shared_ptr<const TPhotoMetadata> Metadata;
    QString Title;
    QString Caption;
  };
  TFileState FileState() const;
  void RestoreFileState(const TFileState& state);

  // Title, or the file name without its last extension when Title is blank; "[?] " in front
  // when the photograph is missing.
  QString DisplayTitle() const;

  // Adds a further turn to Rotation; the source file is never touched.
  void Rotate(TRotation amount);

  // The base name of this photograph's generated files before uniqueness is enforced: ASCII
  // letters, digits (not leading) and underscores of the title, or of the file name without
  // extension when the title is empty, lower-cased; "photo" when nothing remains.
  QString DeriveOutputName() const;

 private:
  QString FileName_;
  bool Missing_ = false;
  std::unique_ptr<TPhotoMetadata> Metadata_;
};

// Why a photograph whose file is there cannot be generated, judged from the file's first bytes:
// "\"PATH\" is not a JPEG file." (an empty file too), or the sentence saying why the file cannot
// be read (ReadRegularFileStart: a folder, a pipe, no permission). Empty for a file that starts
// as a JPEG does, and for a missing photograph, which is reported as missing instead. Never
// fails.
QString UnusablePhotographReason(const TPhotograph& photograph);

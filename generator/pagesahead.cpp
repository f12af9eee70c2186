#include "pagesahead.h"

#include <algorithm>

#include "album/album.h"
#include "generator/pagegenerator.h"
#include "generator/photoworkers.h"

namespace {

// Pages per task: enough to make a task worth handing over, few enough that the last ones
// spread over the workers.
constexpr int kChunk = 8;
// Pages built ahead of the last one taken: a few hundred kilobytes of text.
constexpr int kPagesAhead = 256;

// The page at position: a photo page, or after them an index page.
QStringList BuildPage(const TAlbumPageGenerator& generator, int photographs, int position) {
  return position < photographs ? generator.BuildPhotoPage(position)
                                : generator.BuildIndexPage(position - photographs + 1);
}

}  // namespace

TPagesAhead::TPagesAhead(const TAlbum& album, const TGlobalSettings& globalSettings,
                         TPhotoWorkers& workers)
    : Album(album), GlobalSettings(globalSettings), Workers(workers) {
  const int photographs = album.Photographs.Count();
  const int indexPages = TAlbumPageGenerator(album, globalSettings).PageCount();
  Pages.resize(static_cast<std::size_t>(photographs + indexPages));
  SubmitAhead();
}

TPagesAhead::~TPagesAhead() {
  // A task still queued or under way writes into Pages; none may outlive them. An owner that
  // stops early cancels the workers first, so that only what is under way is waited for.
  for (int chunk = 0; chunk < Submitted; ++chunk) {
    if (!Workers.Has(KeyOf(chunk))) continue;
    try {
      Workers.Wait(KeyOf(chunk));
    } catch (...) {
      // The pages are not wanted any more, and neither is what went wrong with them.
    }
  }
}

void TPagesAhead::SubmitAhead() {
  const int chunks = (Count() + kChunk - 1) / kChunk;
  const int limit = std::min(chunks, (Taken + kPagesAhead + kChunk - 1) / kChunk);
  for (; Submitted < limit; ++Submitted) {
    const int first = Submitted * kChunk;
    const int last = std::min(Count(), first + kChunk);
    Workers.SubmitTask(KeyOf(Submitted), [this, first, last] {
      // A generator of its own: one loads its templates on first use and keeps them.
      const TAlbumPageGenerator generator(Album, GlobalSettings);
      const int photographs = Album.Photographs.Count();
      for (int position = first; position < last; ++position) {
        TPage& page = Pages[static_cast<std::size_t>(position)];
        try {
          page.Lines = BuildPage(generator, photographs, position);
        } catch (...) {
          // The step that writes this page fails with it; the pages after it are not needed.
          page.Error = std::current_exception();
          return;
        }
      }
    });
  }
}

bool TPagesAhead::IsReady(int position) const {
  const int key = KeyOf(position / kChunk);
  return !Workers.Has(key) || Workers.IsDone(key);
}

QStringList TPagesAhead::Take(int position) {
  Taken = std::max(Taken, position + 1);
  SubmitAhead();
  const int key = KeyOf(position / kChunk);
  if (Workers.Has(key)) Workers.Wait(key);
  TPage& page = Pages[static_cast<std::size_t>(position)];
  if (page.Error) std::rethrow_exception(page.Error);
  if (!page.Lines) {
    // Only after a page before it in its chunk failed, which ends the run before this one.
    return BuildPage(TAlbumPageGenerator(Album, GlobalSettings), Album.Photographs.Count(),
                     position);
  }
  QStringList lines = std::move(*page.Lines);
  page.Lines.reset();
  return lines;
}

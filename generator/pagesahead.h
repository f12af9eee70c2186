#pragma once

#include <exception>
#include <optional>
#include <vector>

#include <QStringList>

class TAlbum;
class TGlobalSettings;
class TPhotoWorkers;

// The pages of a run built on the workers ahead of the steps that write them: the photo pages
// and the index pages need nothing that the images make, so they can be built while the
// images are still being made. Positions count the photo pages from 0 and the index pages
// after them (index page p at photographs + p - 1). Pages are built a chunk at a time by a
// TAlbumPageGenerator of their own, a bounded number ahead of the last page taken, so that an
// album of thousands of photographs does not hold all its pages at once.
//
// The album and the settings are read on the workers: they must not change, nor the photographs'
// output names, until the pages are taken or this is destroyed. The workers must outlive it;
// destroying it waits for its tasks that the workers still have, so an owner that stops early
// cancels the workers first.
class TPagesAhead {
 public:
  TPagesAhead(const TAlbum& album, const TGlobalSettings& globalSettings, TPhotoWorkers& workers);
  ~TPagesAhead();
  TPagesAhead(const TPagesAhead&) = delete;
  TPagesAhead& operator=(const TPagesAhead&) = delete;

  // All pages: photographs plus index pages.
  int Count() const { return static_cast<int>(Pages.size()); }
  // True when taking the page at position will not wait.
  bool IsReady(int position) const;
  // The lines of the page at position (0 <= position < Count()), waiting for them if need be,
  // as TAlbumPageGenerator builds them; fails as building it failed, with the same error.
  QStringList Take(int position);

 private:
  struct TPage {
    std::optional<QStringList> Lines;
    std::exception_ptr Error;
  };
  void SubmitAhead();
  static int KeyOf(int chunk) { return -1 - chunk; }

  const TAlbum& Album;
  const TGlobalSettings& GlobalSettings;
  TPhotoWorkers& Workers;
  std::vector<TPage> Pages;  // each written by one task, read after waiting for it
  int Submitted = 0;         // chunks handed to the workers
  int Taken = 0;             // pages taken
};

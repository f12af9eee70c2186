#include <stdexcept>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "generator/jpegcodec.h"
#include "generator/photogenerator.h"
#include "generator/photoworkers.h"
#include "platform/fotoloomerror.h"
#include "testsupport.h"

namespace {

class PhotoWorkers : public ::testing::Test {
 protected:
  TPhotoJob JobFor(const QString& name, const QByteArray& bytes) {
    TPhotoJob job;
    job.FileName = Dir.filePath(name);
    WriteBytes(job.FileName, bytes);
    job.Rules.PhotoWidth = 64;
    job.Rules.PhotoHeight = 48;
    job.Rules.ThumbWidth = 16;
    job.Rules.ThumbHeight = 12;
    return job;
  }

  QTemporaryDir Dir;
};

}  // namespace

TEST_F(PhotoWorkers, giveEachJobTheImagesItWouldHaveOnTheCallersThread) {
  TPhotoWorkers workers(3);
  std::vector<TPhotoJob> jobs;
  for (int k = 0; k < 6; ++k)
    jobs.push_back(JobFor(QStringLiteral("p%1.jpg").arg(k), MakeJpeg(90 + 17 * k, 70 + 5 * k)));
  jobs[4].Rotation = TRotation::Right;
  jobs[5].Missing = true;
  for (int k = 0; k < 6; ++k) workers.Submit(k, jobs[static_cast<std::size_t>(k)]);
  // Taken out of order: each result belongs to its key, not to the order of completion.
  for (int k : {3, 0, 5, 1, 4, 2}) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(workers.Has(k));
    const TPhotoImages expected = GeneratePhotoImages(jobs[static_cast<std::size_t>(k)]);
    const TPhotoImages images = workers.Take(k);
    EXPECT_EQ(images.Photo, expected.Photo);
    EXPECT_EQ(images.Thumbnail, expected.Thumbnail);
    EXPECT_FALSE(workers.Has(k));
  }
}

TEST_F(PhotoWorkers, rethrowTheErrorOfAFailedJobWhenItIsTaken) {
  TPhotoWorkers workers(2);
  const TPhotoJob broken = JobFor(QStringLiteral("notes.jpg"), "not a photograph");
  const TPhotoJob good = JobFor(QStringLiteral("good.jpg"), MakeJpeg(80, 60));
  workers.Submit(1, broken);
  workers.Submit(2, good);
  try {
    workers.Take(1);
    FAIL() << "no error";
  } catch (const FotoloomError& error) {
    EXPECT_TRUE(error.message().startsWith(
        QStringLiteral("Cannot decode file \"%1\". JPEG error #").arg(broken.FileName)))
        << error.message().toStdString();
  }
  EXPECT_TRUE(workers.Take(2).Photo.has_value());
  EXPECT_THROW(workers.Take(1), std::logic_error);
}

TEST_F(PhotoWorkers, forgetDiscardedAndCancelledJobsAndEndWithJobsUnderWay) {
  TPhotoWorkers workers(1);
  for (int k = 0; k < 8; ++k)
    workers.Submit(k, JobFor(QStringLiteral("p%1.jpg").arg(k), MakeJpeg(400, 300)));
  workers.Discard(6);
  EXPECT_FALSE(workers.Has(6));
  // A key submitted again after a discard is a new job.
  workers.Submit(6, JobFor(QStringLiteral("again.jpg"), MakeJpeg(40, 30)));
  const TPhotoImages again = workers.Take(6);
  ASSERT_TRUE(again.Photo.has_value());
  EXPECT_EQ(ReadJpegSize(*again.Photo, QStringLiteral("again")).Width, 40);
  workers.Cancel();
  for (int k = 0; k < 8; ++k) EXPECT_FALSE(workers.Has(k)) << k;
  // Jobs still queued or under way when the workers go are dropped; the destructor waits.
  for (int k = 0; k < 8; ++k)
    workers.Submit(k, JobFor(QStringLiteral("q%1.jpg").arg(k), MakeJpeg(400, 300)));
}

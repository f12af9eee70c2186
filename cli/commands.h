#pragma once

#include <QStringList>

// Each command takes the arguments after its name and returns the exit code: 0 on success, 1
// when the work failed (the message has been printed to standard error). A command line that
// does not follow the usage raises TUsageError.

// create ALBUM.alb [--title TEXT] [--description TEXT] [--sort title|date|filename]
//        [--reverse] [--force] PATH...
int CreateCommand(const QStringList& arguments);

// generate ALBUM.alb [--output DIR] [--keep-existing-photos] [--sequential-names] [--allow-html]
//          [--suppress-filename-titles] [--large-portrait-resize] [--upsize-small-images]
//          [--fit-phones] [--quiet] [--jobs N] [--keep-going] [--update]
int GenerateCommand(const QStringList& arguments);

// info ALBUM.alb [--json]
int InfoCommand(const QStringList& arguments);

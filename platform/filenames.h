#pragma once

#include <QByteArrayView>
#include <QString>

// File names as the system hands them over: bytes, normally UTF-8, but nothing stops a name from
// holding bytes that are not (a name copied from an old disk or archive) or control characters.
// Qt decodes such bytes to U+FFFD, after which the name no longer leads back to its file. These
// helpers keep what cannot be decoded recognisable, so it can be refused with a clear message
// instead of turning into a missing or silently skipped photograph.

// Decodes a file name or path from the system: UTF-8 where the bytes are valid UTF-8; each byte
// of an invalid sequence becomes the lone surrogate U+DC80 + (byte - 0x80), which no valid
// UTF-8 decodes to. Nothing is lost and FileNameProblem recognises the result.
QString DecodeFileName(QByteArrayView bytes);

// True when text holds a surrogate without its partner, as DecodeFileName makes of bytes that
// are not UTF-8.
bool HasUndecodableBytes(const QString& text);

// text with every surrogate that has no partner replaced by U+FFFD, as Qt decodes such bytes:
// for text that is shown or stored as text rather than used as a file name.
QString WithReplacementCharacters(const QString& text);

// Why an album cannot hold path so that it reads back the same: empty when it can. Otherwise
// "The file name is not valid UTF-8." (bytes decoded by DecodeFileName, or any other unpaired
// surrogate), "The file name contains a control character (U+0001)." or "The file name contains
// the character U+FFFE, which an album file cannot hold.".
QString FileNameProblem(const QString& path);

// path for a message: undecodable bytes as "\xE9" and control characters as "\x01" (U+0080 to
// U+009F as "\u0085"), so a message shows what the name holds and never drives the terminal.
QString PrintablePath(const QString& path);

#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace vantor::test {

// A 2 MiB image of random bytes (the same seed gives the same image) that every window can
// open: jobs, commands and hands the party window can show, job ability counts of at most 7
// with a name for every ability and command, formation numbers up to 511. The AI area holds
// `scripts` well-formed scripts ending exactly at `aiEnd`, as the game's own do.
QByteArray randomImage(quint32 seed, qint64 aiEnd = 0x10C938, int scripts = 368);

} // namespace vantor::test

#pragma once

#include <QByteArray>
#include <QString>

namespace vantor {

// Every field of every table of an image (game data, no copier header) as stable text, one
// line a field ("Enemies / 12 Drip Bat / HP: 100"), then the header checksum and one line that
// changes whenever any byte outside every table does. The same image always gives the same
// text, so a line-by-line diff of two descriptions names every change.
QString describeImage(const QByteArray& rom);

} // namespace vantor

#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace vantor {

// A project file as text: QJsonDocument's indented output re-indented to two spaces, with
// arrays of plain values (numbers, captions) on one line so a diff shows the one value that
// changed, and a final newline. The same value always gives the same bytes.
QByteArray projectJsonText(const QJsonDocument& document);

// Parses one project file. A syntax error throws EditorError with the place:
// "enemies.json: line 12, column 5: missing value separator"; so does a key given twice in one
// object ("enemies.json: line 4: "index" is given twice in one object").
QJsonDocument parseProjectJson(const QByteArray& text, const QString& fileName);

} // namespace vantor

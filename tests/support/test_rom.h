#pragma once

#include "core/editor_context.h"
#include "core/rom_session.h"
#include "support/scripted_dialogs.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <map>

namespace vantor::test {

// A demo image in a temporary folder, with helpers to change bytes at ROM offsets and to
// compare the file with what it held before.
class TestRom {
public:
    explicit TestRom(bool withHeader = false);

    const RomSession& session() const { return session_; }
    RomSession& session() { return session_; }
    QString path() const { return session_.romPath; }
    QString tempPath(const QString& fileName) const { return dir_.filePath(fileName); }

    QByteArray bytes() const;                       // the whole file as it is now
    quint8 byteAt(qint64 romOffset) const;          // one byte at a ROM offset
    void setByte(qint64 romOffset, quint8 value);   // writes straight into the file
    void setBytes(qint64 romOffset, const QByteArray& values);

    // The ROM offsets whose bytes differ between `before` (whole-file bytes) and now,
    // with their new values.
    std::map<qint64, quint8> changesSince(const QByteArray& before) const;

private:
    QTemporaryDir dir_;
    RomSession session_;
};

// Everything a window needs, answering its dialogs from a script.
struct TestContext {
    explicit TestContext(bool withHeader = false) : rom(withHeader), context{rom.session(), dialogs, {}} {}
    TestRom rom;
    ScriptedDialogs dialogs;
    EditorContext context;
};

// The whole content of a file (empty when it does not exist).
QByteArray readFile(const QString& path);

// A file of zeros in `dir`, far too short for any table of the game (70,000 bytes unless said
// otherwise), opened as the main window opens any file the user insists on.
RomSession shortImage(const QTemporaryDir& dir, qint64 size = 70000);

} // namespace vantor::test

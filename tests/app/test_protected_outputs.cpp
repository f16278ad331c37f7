/*
 * Checks that no output path that resolves to the image or to its history file is ever written.
 * Rows cover the same path, a "./" name relative to the image's folder, a symlink and a hard link.
 * Each path form is tried with dump, patch create, patch apply and the sprite window's PNG export.
 * A symlink to a history that does not exist yet is also tried. Every row expects an error
 * message, and it expects the image, the history's contents and the history's existence to be
 * unchanged.
 */
#include "core/history_file.h"
#include "core/image_write.h"
#include "editors/graphics/form_sprite.h"
#include "support/cli_run.h"
#include "support/controls.h"
#include "support/test_rom.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>

#include <unistd.h>

using namespace vantor;
using test::cli;

namespace {

// Kept as an int in the test data column and cast back with Action(action) in the test.
enum class Action { Dump, PatchCreate, PatchApply, PngExport };

// Changes the current folder for the life of the object.
class InFolder {
public:
    // Remembers the current folder before switching; the destructor restores it so later rows are
    // unaffected.
    explicit InFolder(const QString& folder) : previous_(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~InFolder() { QDir::setCurrent(previous_); }

private:
    QString previous_;
};

} // namespace

class TestProtectedOutputs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every output aimed at the image or its history, under any name, is refused and changes neither.
    void imageAndHistoryAreNeverWrittenOver_data()
    {
        QTest::addColumn<bool>("history");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("action");
        const QStringList forms{QStringLiteral("same path"), QStringLiteral("./"), QStringLiteral("link"),
                                QStringLiteral("hard link")};
        const std::pair<Action, const char*> actions[] = {{Action::Dump, "dump"},
                                                          {Action::PatchCreate, "patch create"},
                                                          {Action::PatchApply, "patch apply"},
                                                          {Action::PngExport, "PNG export"}};
        // 2 targets × 4 path forms × 4 actions = 32 rows, plus the 4 "new link" rows below, 36 in
        // all.
        for (bool history : {false, true}) {
            for (const QString& form : forms) {
                for (const auto& [action, name] : actions) {
                    QTest::addRow("%s, %s, %s", history ? "history" : "image", qPrintable(form), name)
                        << history << form << int(action);
                }
            }
        }
        // A history not made yet is kept free too: writing there would make one of garbage.
        for (const auto& [action, name] : actions)
            QTest::addRow("history not made yet, link, %s", name) << true << QStringLiteral("new link") << int(action);
    }

    void imageAndHistoryAreNeverWrittenOver()
    {
        QFETCH(bool, history);
        QFETCH(QString, form);
        QFETCH(int, action);
        test::TestContext t;
        const QString historyPath = historyPathFor(t.rom.path());
        // Writing one byte through applyBatch creates a history file to protect; the "new link"
        // rows skip this so that no history exists.
        if (form != QLatin1String("new link")) {
            WriteBatch batch;
            batch.writeByte(0x100008, 0x42);
            applyBatch(t.rom.session(), batch, QStringLiteral("Enemy 0"));
        }
        const QString target = history ? historyPath : t.rom.path();
        // The history snapshot taken here is compared at the end, including whether the file
        // exists.
        const QByteArray imageBefore = t.rom.bytes(), historyBefore = test::readFile(historyPath);

        // Two other images and a patch between them, as inputs.
        const QString other = t.rom.tempPath(QStringLiteral("other.smc"));
        // The copy and a patch made from it are valid inputs, so any failure comes from the output
        // path alone.
        QVERIFY(QFile::copy(t.rom.path(), other));
        const QString patch = t.rom.tempPath(QStringLiteral("p.ips"));
        QCOMPARE(cli({QStringLiteral("patch"), QStringLiteral("create"), other, t.rom.path(), patch}).code, 0);

        QString out;
        // Working from the image's folder makes the "./" name resolve to the target itself.
        InFolder folder(QFileInfo(t.rom.path()).absolutePath());
        if (form == QLatin1String("same path")) {
            out = target;
        } else if (form == QLatin1String("./")) {
            out = QStringLiteral("./") + QFileInfo(target).fileName();
        } else if (form == QLatin1String("link") || form == QLatin1String("new link")) {
            out = t.rom.tempPath(QStringLiteral("out.bps"));
            // For "new link", this is a symlink to a history that does not exist yet.
            QVERIFY(QFile::link(target, out));
        } else {
            out = t.rom.tempPath(QStringLiteral("out.bps"));
            // A hard link gives the target a second name with no symlink to detect.
            QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(out).constData()), 0);
        }

        QString message;
        switch (Action(action)) {
        case Action::Dump:
            message = cli({QStringLiteral("dump"), QStringLiteral("party"), t.rom.path(), out}).err;
            break;
        case Action::PatchCreate:
            message = cli({QStringLiteral("patch"), QStringLiteral("create"), other, t.rom.path(), out}).err;
            break;
        case Action::PatchApply:
            message = cli({QStringLiteral("patch"), QStringLiteral("apply"), patch, t.rom.path(), out}).err;
            break;
        case Action::PngExport: {
            // Export goes through the sprite window: the queued answer stands in for the save
            // dialog, and the first error the dialogs received becomes the message.
            form_Sprite window(t.context);
            t.dialogs.saveAnswers.enqueue(out);
            test::child<QAction>(window, "menu_Export_PNG")->trigger();
            // If no error was shown, value(0) yields an empty string, which fails the check below.
            message = t.dialogs.errors.value(0);
            break;
        }
        }
        QVERIFY2(!message.isEmpty(), "the output was not refused");
        QCOMPARE(t.rom.bytes(), imageBefore);
        QCOMPARE(test::readFile(historyPath), historyBefore);
        // The history must exist afterwards exactly when it had content before.
        QCOMPARE(QFileInfo::exists(historyPath), !historyBefore.isEmpty());
    }
};

QTEST_MAIN(TestProtectedOutputs)
#include "test_protected_outputs.moc"

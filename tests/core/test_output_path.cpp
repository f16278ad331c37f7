/*
 * Checks checkOutputPath, which throws EditorError when an output path would land on a listed
 * image or on anything that is not a regular file. The image counts whether it is reached
 * directly, through another spelling, a symbolic link or a hard link. Other regular files, new
 * paths and dangling links are accepted. OutputPathFixture builds each of these targets in a
 * temporary folder that is removed along with the fixture.
 */
#include "core/editor_error.h"
#include "core/output_path.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace vantor;

// A folder holding an image and every kind of thing an output path can land on.
class OutputPathFixture {
public:
    // dangling.txt links to nowhere.smc, which is never created, and hard.smc is a second name for
    // image.smc's file rather than a copy of it.
    OutputPathFixture()
    {
        write(QStringLiteral("image.smc"), "image bytes");
        write(QStringLiteral("other.txt"), "an older report");
        QFile::link(path(QStringLiteral("image.smc")), path(QStringLiteral("link.smc")));
        QFile::link(path(QStringLiteral("nowhere.smc")), path(QStringLiteral("dangling.txt")));
        ::link(QFile::encodeName(path(QStringLiteral("image.smc"))).constData(),
               QFile::encodeName(path(QStringLiteral("hard.smc"))).constData());
        ::mkfifo(QFile::encodeName(path(QStringLiteral("fifo"))).constData(), 0600);
        QDir(dir_.path()).mkdir(QStringLiteral("folder"));
    }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    // Owns the folder, which QTemporaryDir removes with its contents when the fixture is
    // destroyed.
    QTemporaryDir dir_;
};

class TestOutputPath : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusesTheImageAndNonRegularFiles_data()
    {
        QTest::addColumn<QString>("out");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the image") << "image.smc" << true;
        QTest::newRow("the image, spelt another way") << "folder/../image.smc" << true;
        QTest::newRow("a symbolic link to the image") << "link.smc" << true;
        QTest::newRow("a hard link to the image") << "hard.smc" << true;
        QTest::newRow("a fifo") << "fifo" << true;
        QTest::newRow("a folder") << "folder" << true;
        QTest::newRow("another regular file") << "other.txt" << false;
        QTest::newRow("a new file") << "new.txt" << false;
        QTest::newRow("a dangling link") << "dangling.txt" << false;
    }

    void refusesTheImageAndNonRegularFiles()
    {
        QFETCH(QString, out);
        QFETCH(bool, refused);
        OutputPathFixture files;
        const QString outPath = files.path(out);
        QString message;
        try {
            checkOutputPath(outPath, {files.path(QStringLiteral("image.smc"))});
        } catch (const EditorError& error) {
            message = error.message();
        }
        // A refusal shows up as a non-empty message, and every refusal must name the output path
        // as given.
        QCOMPARE(!message.isEmpty(), refused);
        if (refused)
            QVERIFY2(message.contains(outPath), qPrintable(message));
    }

    void nonRegularFilesAreRefusedWithoutAnImage()
    {
        OutputPathFixture files;
        // With no image listed only the kind of file matters: the fifo is still refused, while
        // image.smc, a regular file, passes.
        QVERIFY_THROWS_EXCEPTION(EditorError, checkOutputPath(files.path(QStringLiteral("fifo")), {}));
        checkOutputPath(files.path(QStringLiteral("image.smc")), {});
    }
};

QTEST_GUILESS_MAIN(TestOutputPath)
#include "test_output_path.moc"

#include "core/platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace vantor;

class TestPlatform : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void flushReachesTheDiskOrSaysWhy()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("image.smc")));
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.write("bytes");
        QCOMPARE(platform::flushToDisk(file), QString());
        // Qt's own buffer went out too, not only the system's.
        QCOMPARE(QFileInfo(file.fileName()).size(), 5);

        // A device that cannot be synchronised: the system's reason, not silence.
        QFile device(QStringLiteral("/dev/null"));
        QVERIFY(device.open(QIODevice::WriteOnly));
        QVERIFY(!platform::flushToDisk(device).isEmpty());

        QFile closed(dir.filePath(QStringLiteral("closed")));
        QVERIFY(!platform::flushToDisk(closed).isEmpty());
    }

    void sameFile_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("same");
        QTest::newRow("the same path") << "image.smc" << true;
        QTest::newRow("spelt another way") << "folder/../image.smc" << true;
        QTest::newRow("a symbolic link") << "link.smc" << true;
        QTest::newRow("a hard link") << "hard.smc" << true;
        QTest::newRow("a copy") << "copy.smc" << false;
        QTest::newRow("a missing file") << "missing.smc" << false;
    }

    void sameFile()
    {
        QFETCH(QString, other);
        QFETCH(bool, same);
        QTemporaryDir dir;
        const QString image = dir.filePath(QStringLiteral("image.smc"));
        QFile file(image);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("bytes");
        file.close();
        QVERIFY(QFile::copy(image, dir.filePath(QStringLiteral("copy.smc"))));
        QVERIFY(QFile::link(image, dir.filePath(QStringLiteral("link.smc"))));
        QCOMPARE(::link(QFile::encodeName(image).constData(),
                        QFile::encodeName(dir.filePath(QStringLiteral("hard.smc"))).constData()),
                 0);
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));

        QCOMPARE(platform::sameFile(image, dir.filePath(other)), same);
        QCOMPARE(platform::sameFile(dir.filePath(other), image), same);
    }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "test_platform.moc"

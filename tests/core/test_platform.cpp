/*
 * Checks the platform helpers on a POSIX system. flushToDisk pushes both Qt's buffer and the
 * system's to disk and returns an empty string or the reason it could not. sameFile tells whether
 * two paths reach one file. FileLock takes a lock file, records its holder's process number and
 * gives the lock up. The lock must hold both between two FileLock objects in one process and
 * against a forked child.
 */
#include "core/platform.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/wait.h>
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
        // /dev/null opens for writing but cannot be synchronised, so a non-empty reason is
        // expected.
        QVERIFY(!platform::flushToDisk(device).isEmpty());

        QFile closed(dir.filePath(QStringLiteral("closed")));
        // A file that was never opened must also give a reason.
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
        // A copy holds the same bytes but is a different file, and a missing path matches nothing.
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

        // Both argument orders must give the same answer.
        QCOMPARE(platform::sameFile(image, dir.filePath(other)), same);
        QCOMPARE(platform::sameFile(dir.filePath(other), image), same);
    }

    void aFileLockHasOneHolderAndGoesWithIt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("image.smc.lock"));
        platform::FileLock first;
        auto second = std::make_unique<platform::FileLock>();
        QCOMPARE(first.tryLock(path), platform::FileLock::Outcome::Taken);
        first.writeHolder(4321);
        // While first holds the path, second is refused as Busy and can read the number that first
        // wrote.
        QCOMPARE(second->tryLock(path), platform::FileLock::Outcome::Busy);
        QCOMPARE(second->holder(), QStringLiteral("4321"));

        first.release();
        QVERIFY(!QFile::exists(path));
        QCOMPARE(second->tryLock(path), platform::FileLock::Outcome::Taken);
        // The roles swap: first is now Busy, and holder() is empty because second has written no
        // number.
        QCOMPARE(first.tryLock(path), platform::FileLock::Outcome::Busy);
        QCOMPARE(first.holder(), QString());  // the new holder wrote nothing yet
        QVERIFY(QFile::exists(path));  // a writer that waited in vain removes nothing
        // Destroying the holding FileLock removes the file, just as release does.
        second.reset();
        QVERIFY(!QFile::exists(path));
    }

    void theHolderNumberReadsAloneOverALongerOlderFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("image.smc.lock"));
        // A longer leftover file shows that the number is written over its start.
        const QByteArray stale = "987654\nanother-editor\nsome-host\n";
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(stale);
        }
        platform::FileLock held, waiting;
        QCOMPARE(held.tryLock(path), platform::FileLock::Outcome::Taken);
        held.writeHolder(42);
        QCOMPARE(waiting.tryLock(path), platform::FileLock::Outcome::Busy);
        QCOMPARE(waiting.holder(), QStringLiteral("42"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // writeHolder overwrites in place. The file keeps its old length, and its first 21 bytes
        // are the number padded with blanks to 20 characters plus a newline, which holder() reads
        // back as "42".
        QCOMPARE(file.size(), qint64(stale.size()));  // never truncated
        QCOMPARE(file.readAll().left(21), QByteArray("42").leftJustified(20, ' ') + '\n');
    }

    void aLockFileThatCannotBeMadeSaysWhy()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing/image.smc.lock"));
        platform::FileLock lock;
        // The folder named missing does not exist, so the lock file cannot be made: tryLock
        // returns Failed with a reason and leaves nothing at the path.
        QCOMPARE(lock.tryLock(path), platform::FileLock::Outcome::Failed);
        QVERIFY(!lock.error().isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    void theSystemDropsTheLockOfAHolderThatDies()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("image.smc.lock"));
        int ready[2];
        // The pipe tells the parent when the child holds the lock and has written its number.
        QCOMPARE(::pipe(ready), 0);
        const pid_t holder = ::fork();
        // The child takes the lock, writes its number, signals and then waits to be killed. It
        // leaves through _exit so that it runs no exit handlers or destructors shared with the
        // parent's test run.
        if (holder == 0) {
            platform::FileLock lock;
            if (lock.tryLock(path) == platform::FileLock::Outcome::Taken) {
                lock.writeHolder(::getpid());
                if (::write(ready[1], "x", 1) == 1)
                    ::pause();
            }
            ::_exit(1);
        }
        // Gone on every path, a failed check too: a child left waiting would hang the run.
        auto reap = qScopeGuard([holder] {
            ::kill(holder, SIGKILL);
            ::waitpid(holder, nullptr, 0);
        });
        ::close(ready[1]);
        char byte = 0;
        // The parent's write end is closed first, so this read returns 0 instead of blocking if
        // the child exits without writing.
        QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
        ::close(ready[0]);

        platform::FileLock lock;
        QCOMPARE(lock.tryLock(path), platform::FileLock::Outcome::Busy);
        // The number read back is the child's process number.
        QCOMPARE(lock.holder(), QString::number(holder));
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
        // The child was killed with no release or destructor run, yet the lock can be taken, so
        // the system itself dropped it.
        QCOMPARE(lock.tryLock(path), platform::FileLock::Outcome::Taken);
        // The child is already killed and reaped above, so the guard must not do either again.
        reap.dismiss();
    }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "test_platform.moc"

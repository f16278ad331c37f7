/*
 * Runs real git against demo images to show that the command-line tool plugs into git as a diff
 * text converter and as a merge driver. Repository makes a throwaway repository in a temporary
 * directory and configures both drivers for *.smc files. It runs every git command with an
 * isolated environment. Each test builds a history of commits and then inspects git's own output
 * or the merged file. The whole class is skipped when no git executable is on the path.
 */
#include "compare_fixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace vantor;
using namespace vantor::test;

namespace {

// git in a repository of its own, with no user or system configuration.
class Repository {
public:
    // The branch is named main explicitly because a later test checks out "main" by name, whatever
    // the machine's default is.
    Repository()
    {
        run({QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main")});
        const QString cli = QStringLiteral(VANTOR_CLI_PATH);
        // git passes each version of a file to "describe" and diffs the resulting text, so patches
        // show field lines instead of binary. The path is single-quoted because git runs the
        // command through a shell, and the path may contain spaces.
        run({QStringLiteral("config"), QStringLiteral("diff.vantor.textconv"), QStringLiteral("'%1' describe").arg(cli)});
        // %O is the common ancestor, %A ours and %B theirs. %A is passed again as the output
        // because git takes the merge result from the ours file.
        run({QStringLiteral("config"), QStringLiteral("merge.vantor.driver"), QStringLiteral("'%1' merge %O %A %B %A").arg(cli)});
        writeFile(dir_.filePath(QStringLiteral(".gitattributes")), "*.smc diff=vantor merge=vantor\n");
    }

    QString file(const QString& name) const { return dir_.filePath(name); }

    // GIT_CONFIG_NOSYSTEM and a HOME inside the temporary directory keep system and user
    // configuration out. The fixed author and committer let commits succeed with no configured
    // identity. An unexpected exit code only logs a warning with both output streams. The test
    // itself decides what counts as failure, using the returned standard output.
    QString run(const QStringList& arguments, int expectedCode = 0)
    {
        QProcess git;
        git.setWorkingDirectory(dir_.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
        environment.insert(QStringLiteral("HOME"), dir_.path());
        environment.insert(QStringLiteral("GIT_AUTHOR_NAME"), QStringLiteral("Tester"));
        environment.insert(QStringLiteral("GIT_AUTHOR_EMAIL"), QStringLiteral("tester@example.org"));
        environment.insert(QStringLiteral("GIT_COMMITTER_NAME"), QStringLiteral("Tester"));
        environment.insert(QStringLiteral("GIT_COMMITTER_EMAIL"), QStringLiteral("tester@example.org"));
        git.setProcessEnvironment(environment);
        git.start(QStringLiteral("git"), arguments);
        // A git that hangs for 60 seconds aborts the run instead of blocking the suite.
        if (!git.waitForFinished(60000))
            qFatal("git %s did not finish", qPrintable(arguments.join(QLatin1Char(' '))));
        const QString out = QString::fromUtf8(git.readAllStandardOutput());
        if (git.exitCode() != expectedCode) {
            qWarning("git %s: %s%s", qPrintable(arguments.join(QLatin1Char(' '))), qPrintable(out),
                     git.readAllStandardError().constData());
        }
        return out;
    }

    void commit(const QString& message)
    {
        // "-A" also stages the .gitattributes written in the constructor, so the first commit
        // carries the driver mapping.
        run({QStringLiteral("add"), QStringLiteral("-A")});
        run({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), message});
    }

private:
    // The temporary directory, and the repository inside it, is deleted when the Repository goes
    // out of scope.
    QTemporaryDir dir_;
};

} // namespace

class TestCompareGit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("git")).isEmpty())
            QSKIP("git is not installed");
    }

    void gitDiffShowsNamedChanges()
    {
        Repository repo;
        QByteArray rom = buildDemoImage();
        writeFile(repo.file(QStringLiteral("hack.smc")), rom);
        repo.commit(QStringLiteral("first"));
        const int hp = wordAt(rom, enemyStat(12, hpByte));
        setWord(rom, enemyStat(12, hpByte), hp + 1);
        writeFile(repo.file(QStringLiteral("hack.smc")), rom);
        repo.commit(QStringLiteral("more HP"));

        // "-p -1 --format=%s" prints only the subject and patch of the newest commit. Through the
        // textconv, that patch compares described lines.
        const QString patch = repo.run({QStringLiteral("log"), QStringLiteral("-p"), QStringLiteral("-1"),
                                        QStringLiteral("--format=%s")});
        const QString line = QStringLiteral("Enemies / ") + enemyTitle(12) + QStringLiteral(" / HP: ");
        // The old value must appear as a removed line and the new one as an added line, each a
        // full line of the description.
        QVERIFY2(patch.contains(QStringLiteral("\n-") + line + QString::number(hp) + QLatin1Char('\n')), qPrintable(patch));
        QVERIFY(patch.contains(QStringLiteral("\n+") + line + QString::number(hp + 1) + QLatin1Char('\n')));
    }

    void branchesThatChangedDifferentFieldsMergeWithoutConflict()
    {
        Repository repo;
        const QByteArray rom = buildDemoImage();
        writeFile(repo.file(QStringLiteral("hack.smc")), rom);
        repo.commit(QStringLiteral("first"));

        repo.run({QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("partner")});
        QByteArray partner = rom;
        // The two branches touch the same enemy record but different fields: gil on partner and HP
        // on main.
        setWord(partner, enemyStat(12, gilByte), 4242);
        writeFile(repo.file(QStringLiteral("hack.smc")), partner);
        repo.commit(QStringLiteral("gil"));

        repo.run({QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("main")});
        QByteArray mine = rom;
        setWord(mine, enemyStat(12, hpByte), 999);
        writeFile(repo.file(QStringLiteral("hack.smc")), mine);
        repo.commit(QStringLiteral("hp"));

        // With the merge driver configured, git hands the three versions to the tool instead of a
        // byte-wise merge of the binary.
        repo.run({QStringLiteral("merge"), QStringLiteral("-q"), QStringLiteral("--no-edit"), QStringLiteral("partner")});
        const QByteArray merged = readFileBytes(repo.file(QStringLiteral("hack.smc")));
        QCOMPARE(wordAt(merged, enemyStat(12, hpByte)), 999);
        QCOMPARE(wordAt(merged, enemyStat(12, gilByte)), 4242);
        // Empty porcelain output for tracked files means the merge committed with nothing unmerged
        // or left modified.
        QCOMPARE(repo.run({QStringLiteral("status"), QStringLiteral("--porcelain"), QStringLiteral("--untracked-files=no")}),
                 QString());
    }

private:
    static QByteArray readFileBytes(const QString& path)
    {
        QFile file(path);
        // A file that cannot be read yields an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

QTEST_MAIN(TestCompareGit)
#include "test_compare_git.moc"

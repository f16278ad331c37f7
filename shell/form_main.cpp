/*
 * The main window: it builds the menus, opens each editor or tool window once through OpenWindows
 * keyed by its menu object name, and runs the image-wide commands (load, checksum, patches,
 * project export and import, undo and redo of saves, emulator). Editor entries come from the
 * WindowRegistry, grouped into the Edit and View menus. Whether they are enabled follows
 * context_.session: updateMenus runs on each open, and updateImageState runs again on every
 * ImageEvents::written. Each command runs inside runCommand with the shared dialogs, and every
 * change to the image goes through commitWrite, so every window hears of it and the edit history
 * records it.
 */
#include "shell/form_main.h"

#include "catalogue/name_table.h"
#include "catalogue/picture_lists.h"
#include "compare/change_list.h"
#include "compare/form_compare.h"
#include "core/checksum.h"
#include "core/command.h"
#include "core/editor_error.h"
#include "core/history_file.h"
#include "core/image_commands.h"
#include "core/preferences.h"
#include "core/report.h"
#include "core/rom_file.h"
#include "find/find_navigation.h"
#include "find/form_find.h"
#include "history/edit_history.h"
#include "history/form_history.h"
#include "patch/patch_file.h"
#include "emulator/emulator_launcher.h"
#include "emulator/form_emulator.h"
#include "problems/form_problems.h"
#include "problems/problem_navigation.h"
#include "problems/problem_check.h"
#include "project/text_project.h"
#include "shell/form_about.h"
#include "shell/recent_files.h"
#include "widgets/image_edit_menu.h"
#include "widgets/record_navigation.h"
#include "widgets/window_memory.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace vantor {

namespace {

constexpr qint64 gameSize = 2097152;  // the game's image without a copier header

const QString imageFilter = QStringLiteral("SNES images (*.smc *.sfc);;All files (*)");
const QString patchFilter = QStringLiteral("Patches (*.bps *.ips);;All files (*)");

// English locale with group separators: 2097152 is shown as "2,097,152".
QString number(qint64 value)
{
    return QLocale(QLocale::English).toString(value);
}

bool sameFile(const QString& a, const QString& b)
{
    // canonicalFilePath is empty for a path that does not exist, so a new output file never counts
    // as the same file as the image.
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

QLabel* overlayLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Hidden until it has something to show; updateImageState and openRom make the labels visible.
    label->setTextFormat(Qt::PlainText);  // an internal name that looks like markup is shown as it is
    label->setStyleSheet(QStringLiteral(
        "QLabel { color: white; background: rgba(0, 0, 0, 150); padding: 6px 10px;"
        " border-radius: 4px; font-family: monospace; font-size: 11pt; }"));
    label->setVisible(false);
    return label;
}

} // namespace

form_Main::form_Main(EditorContext& context, const WindowRegistry& windows, QWidget* parent)
    : QMainWindow(parent), context_(context), windows_(windows), openWindows_(new OpenWindows(this))
{
    setObjectName(QStringLiteral("form_Main"));
    // Called first for its side effect of building the name tables.
    NameTables::instance();  // every table exists before the menus do
    setWindowIcon(QPixmap::fromImage(Pictures::instance().appIcon()));
    setAcceptDrops(true);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralArea"));
    setCentralWidget(central);
    lblROM_ = overlayLabel(central, QStringLiteral("lblROM"));
    lblROM_->setText(QStringLiteral("Internal ROM name:"));
    lblChecksum_ = overlayLabel(central, QStringLiteral("lblChecksum"));
    lblProblems_ = overlayLabel(central, QStringLiteral("lblProblems"));
    auto* labels = new QVBoxLayout(central);
    labels->setContentsMargins(16, 16, 16, 16);
    labels->addWidget(lblROM_, 0, Qt::AlignLeft);
    labels->addWidget(lblChecksum_, 0, Qt::AlignLeft);
    labels->addWidget(lblProblems_, 0, Qt::AlignLeft);
    labels->addStretch();

    buildMenus();
    const QSize picture = Pictures::instance().background().size();
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    statusBar()->setSizeGripEnabled(false);
    // The window size is fixed so the central area matches the background picture exactly: the
    // picture's height plus the menu bar and the status bar.
    setFixedSize(picture.width(), picture.height() + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    // Must follow buildMenus, since updateMenus and updateImageState use the menu members it
    // creates.
    updateMenus();
    updateTitle();

    // Any write from any window refreshes the checksum, the problem count and the Undo and Redo
    // captions.
    connect(context_.events.get(), &ImageEvents::written, this, [this] { updateImageState(); });
}

QAction* form_Main::addEntry(QMenu* menu, const QString& caption, const QString& objectName,
                             const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(objectName);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// Adds, in registry order, the registry's entries for one menu. Each action is paired with its
// entry so updateMenus can disable the entries that have no factory. The pointers refer into
// windows_, which must outlive this window.
void form_Main::addEditorEntries(QMenu* menu, WindowMenu which)
{
    for (const WindowEntry& entry : windows_.entries()) {
        if (entry.menu != which)
            continue;
        QAction* action = addEntry(menu, entry.caption, entry.objectName, entry.shortcut);
        editorEntries_.emplace_back(action, &entry);
        // The object name is captured by value; openEditor looks the factory up again on each
        // trigger.
        connect(action, &QAction::triggered, this, [this, name = entry.objectName] { openEditor(name); });
    }
}

void form_Main::buildMenus()
{
    buildFileMenu();
    buildEditMenu();

    menuView_ = menuBar()->addMenu(QStringLiteral("&View"));
    menuView_->setObjectName(QStringLiteral("menuView"));
    addEditorEntries(menuView_, WindowMenu::View);
    menuView_->addSeparator();
    connect(addEntry(menuView_, QStringLiteral("Problems"), QStringLiteral("menu_Problems"), QKeySequence(QStringLiteral("Ctrl+Shift+P"))),
            &QAction::triggered, this, &form_Main::showProblems);

    buildOptionsMenu();

    QMenu* windowMenu = menuBar()->addMenu(QStringLiteral("&Window"));
    windowMenu->setObjectName(QStringLiteral("menuWindow"));
    // The Window menu is rebuilt each time it opens, so it lists the windows open at that moment.
    // It is also filled once here so it is not empty before the first showing.
    connect(windowMenu, &QMenu::aboutToShow, this, [this, windowMenu] { openWindows_->fillMenu(windowMenu); });
    openWindows_->fillMenu(windowMenu);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("menuHelp"));
    connect(addEntry(help, QStringLiteral("About"), QStringLiteral("menu_About"), QKeySequence(Qt::Key_F1)),
            &QAction::triggered, this, [this] {
                // About is not an editor, so showChild gets false: no undo, redo or Edit menu is
                // added to it.
                if (!raiseOpen(QStringLiteral("menu_About")))
                    showChild(QStringLiteral("menu_About"), new form_About(), false);
            });
}

void form_Main::buildFileMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    connect(addEntry(file, QStringLiteral("Load"), QStringLiteral("menu_Load"), QKeySequence(QStringLiteral("Ctrl+L"))),
            &QAction::triggered, this, &form_Main::load);
    menuRecent_ = file->addMenu(QStringLiteral("Recent Files"));
    menuRecent_->setObjectName(QStringLiteral("menu_Recent"));
    connect(menuRecent_, &QMenu::aboutToShow, this, &form_Main::fillRecentMenu);
    fillRecentMenu();
    file->addSeparator();
    menuFixChecksum_ = addEntry(file, QStringLiteral("Fix Checksum"), QStringLiteral("menu_Fix_Checksum"));
    connect(menuFixChecksum_, &QAction::triggered, this, &form_Main::fixChecksum);
    file->addSeparator();
    QAction* createPatch = addEntry(file, QStringLiteral("Create Patch..."), QStringLiteral("menu_Create_Patch"));
    connect(createPatch, &QAction::triggered, this, &form_Main::createPatch);
    QAction* applyPatch = addEntry(file, QStringLiteral("Apply Patch..."), QStringLiteral("menu_Apply_Patch"));
    connect(applyPatch, &QAction::triggered, this, &form_Main::applyPatch);
    file->addSeparator();
    QAction* exportProject = addEntry(file, QStringLiteral("Export Project..."), QStringLiteral("menu_Export_Project"));
    connect(exportProject, &QAction::triggered, this, &form_Main::exportProject);
    QAction* importProject = addEntry(file, QStringLiteral("Import Project..."), QStringLiteral("menu_Import_Project"));
    connect(importProject, &QAction::triggered, this, &form_Main::importProject);
    file->addSeparator();
    menuRunEmulator_ = addEntry(file, QStringLiteral("Run in Emulator"), QStringLiteral("menu_Run_Emulator"), QKeySequence(Qt::Key_F5));
    connect(menuRunEmulator_, &QAction::triggered, this, &form_Main::runInEmulator);
    // These entries need an open image; updateMenus enables and disables them together. Load,
    // Recent Files and Exit stay available always.
    imageEntries_ << createPatch << applyPatch << exportProject << importProject << menuRunEmulator_;
    file->addSeparator();
    QAction* compare = addEntry(file, QStringLiteral("Compare With..."), QStringLiteral("menu_Compare_With"));
    connect(compare, &QAction::triggered, this, &form_Main::showCompare);
    imageEntries_ << compare;
    file->addSeparator();
    connect(addEntry(file, QStringLiteral("Exit"), QStringLiteral("menu_Exit"), QKeySequence(QStringLiteral("Ctrl+X"))),
            &QAction::triggered, this, [this] { close(); });
}

void form_Main::buildEditMenu()
{
    menuEdit_ = menuBar()->addMenu(QStringLiteral("&Edit"));
    menuEdit_->setObjectName(QStringLiteral("menuEdit"));
    addEditorEntries(menuEdit_, WindowMenu::Edit);

    menuEdit_->addSeparator();
    menuUndo_ = addEntry(menuEdit_, QStringLiteral("Undo Save"), QStringLiteral("menu_Undo"), QKeySequence(QStringLiteral("Ctrl+Z")));
    connect(menuUndo_, &QAction::triggered, this, &form_Main::undo);
    menuRedo_ = addEntry(menuEdit_, QStringLiteral("Redo Save"), QStringLiteral("menu_Redo"),
                         QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    connect(menuRedo_, &QAction::triggered, this, &form_Main::redo);
    menuHistory_ = addEntry(menuEdit_, QStringLiteral("History..."), QStringLiteral("menu_History"));
    connect(menuHistory_, &QAction::triggered, this, &form_Main::showHistory);
    menuEdit_->addSeparator();
    connect(addEntry(menuEdit_, QStringLiteral("Find..."), QStringLiteral("menu_Find"), QKeySequence(QStringLiteral("Ctrl+F"))),
            &QAction::triggered, this, &form_Main::showFind);
}

void form_Main::buildOptionsMenu()
{
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("menuOptions"));
    // The check states are set from the saved preferences before toggled is connected, so these
    // first setChecked calls do not call setWritePolicy.
    const WritePolicy policy = preferences::writePolicy();
    menuKeepHistory_ = addEntry(options, preferences::keepHistoryCaption, QStringLiteral("menu_Keep_History"));
    menuKeepHistory_->setCheckable(true);
    menuKeepHistory_->setChecked(policy.keepHistory);
    menuKeepChecksum_ = addEntry(options, preferences::keepChecksumCaption, QStringLiteral("menu_Keep_Checksum"));
    menuKeepChecksum_->setCheckable(true);
    menuKeepChecksum_->setChecked(policy.keepChecksum);
    for (QAction* entry : {menuKeepHistory_, menuKeepChecksum_})
        connect(entry, &QAction::toggled, this, &form_Main::setWritePolicy);
    options->addSeparator();
    connect(addEntry(options, QStringLiteral("Emulator..."), QStringLiteral("menu_Emulator")), &QAction::triggered, this, [this] {
        auto* emulator = new form_Emulator(context_.dialogs, this);
        emulator->setAttribute(Qt::WA_DeleteOnClose);
        emulator->show();
    });
    // The session starts with the saved policy, and openRom carries it into each newly opened
    // session.
    context_.session.policy = policy;
}

// Shared by both toggles, so both values are read again from the checkboxes. Turning history off
// asks first; if the user declines, the box is checked again with its signals blocked, so this
// method is not re-entered and the policy stays as it was.
void form_Main::setWritePolicy()
{
    if (context_.session.policy.keepHistory && !menuKeepHistory_->isChecked() && !confirmHistoryOff()) {
        const QSignalBlocker blocker(menuKeepHistory_);
        menuKeepHistory_->setChecked(true);
        return;
    }
    WritePolicy policy;
    policy.keepHistory = menuKeepHistory_->isChecked();
    policy.keepChecksum = menuKeepChecksum_->isChecked();
    preferences::setWritePolicy(policy);
    context_.session.policy = policy;
}

// Asks only when something would be lost. It returns true without asking when no image is open,
// when the history cannot be read, or when the history has no entries.
bool form_Main::confirmHistoryOff()
{
    if (!context_.session.isOpen())
        return true;
    size_t entries = 0;
    try {
        entries = EditHistory::read(context_.session).entries().size();
    } catch (const EditorError&) {
        return true;  // an image that cannot be read has no history to lose
    }
    if (entries == 0)
        return true;
    return context_.dialogs.question(
        this, QStringLiteral("The edit history of this image holds %1 entries. While it is off, saves are not recorded: "
                             "they cannot be undone, and undo, redo and revert of the recorded entries are refused "
                             "wherever a later save changed the same bytes. Turn the edit history off?")
                  .arg(entries));
}

void form_Main::updateMenus()
{
    const bool romOpen = context_.session.isOpen();
    menuEdit_->menuAction()->setEnabled(romOpen);
    menuView_->menuAction()->setEnabled(romOpen);
    for (const auto& [action, entry] : editorEntries_)
        action->setEnabled(romOpen && entry->factory);
    for (QAction* entry : std::as_const(imageEntries_))
        entry->setEnabled(romOpen);
    updateImageState();
}

void form_Main::updateTitle()
{
    if (!context_.session.isOpen()) {
        setWindowTitle(QStringLiteral(" Vantor editor"));
        return;
    }
    QString name = QFileInfo(context_.session.romPath).fileName();
    // Only a 512-byte header offset earns the "(copier header)" mark.
    if (context_.session.headerOffset == 512)
        name += QStringLiteral(" (copier header)");
    setWindowTitle(name + QStringLiteral(" \u2013 ") + productName());
}

// Every entry is first disabled and the captions reset, so a read that throws partway leaves them
// disabled rather than stale. The error text then takes the checksum label's place.
void form_Main::updateImageState()
{
    menuFixChecksum_->setEnabled(false);
    menuUndo_->setEnabled(false);
    menuRedo_->setEnabled(false);
    menuUndo_->setText(QStringLiteral("Undo Save"));
    menuRedo_->setText(QStringLiteral("Redo Save"));
    lblChecksum_->setVisible(context_.session.isOpen());
    lblProblems_->setVisible(context_.session.isOpen());
    lblProblems_->clear();
    if (!context_.session.isOpen())
        return;
    // A file that cannot be read now says so at the next command; here it only leaves the
    // entries disabled.
    try {
        qint64 romSize = 0;
        const std::optional<ChecksumState> checksum = readChecksum(context_.session, &romSize);
        lblChecksum_->setText(checksumText(checksum, romSize));
        menuFixChecksum_->setEnabled(checksum && !checksum->isCorrect());
        lblProblems_->setText(QStringLiteral("Problems: ") + problemCountText(checkImage(context_.session)));
        const EditHistory history = EditHistory::read(context_.session);
        if (const HistoryEntry* entry = history.undoable()) {
            menuUndo_->setText(QStringLiteral("Undo Save: ") + entry->what);
            menuUndo_->setEnabled(true);
        }
        if (const HistoryEntry* entry = history.redoable()) {
            menuRedo_->setText(QStringLiteral("Redo Save: ") + entry->what);
            menuRedo_->setEnabled(true);
        }
    } catch (const EditorError& error) {
        lblChecksum_->setText(QStringLiteral("Checksum: ") + error.message());
    }
}

void form_Main::fillRecentMenu()
{
    menuRecent_->clear();
    const QStringList files = RecentFiles::list();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // "&1", "&2" and so on give each recent file a keyboard mnemonic by its position.
        QAction* entry = menuRecent_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        entry->setObjectName(QStringLiteral("menu_Recent_%1").arg(i + 1));
        entry->setToolTip(path);
        // The path is captured by value, since the list is rebuilt every time the menu opens.
        connect(entry, &QAction::triggered, this, [this, path] { openRecent(path); });
    }
    menuRecent_->setEnabled(!files.isEmpty());
}

// A recent file that is gone is dropped from the list and the menu is rebuilt before the error
// shows, so the next showing no longer lists it.
void form_Main::openRecent(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        RecentFiles::remove(path);
        fillRecentMenu();
        context_.dialogs.error(this, QStringLiteral("'%1' is no longer there; it was taken off the list of recent files.")
                                         .arg(path));
        return;
    }
    openRom(path);
}

void form_Main::load()
{
    const QString path = context_.dialogs.openFileName(this, QStringLiteral("Load"), imageFilter);
    if (path.isEmpty())
        return;
    openRom(path);
}

// Returns true only when the new image became the session. Refusing to close a window, answering
// no to the size question, or a failed read all leave the previous session and menus as they were.
bool form_Main::openRom(const QString& path)
{
    // The editors show the image now open; each asks about its unsaved changes before it goes.
    if (!openWindows_->closeAll())
        return false;
    bool opened = false;
    runCommand(context_.dialogs, this, [&] {
        const QFileInfo info(path);
        // Only an existing file of neither the bare size nor the size with a 512-byte header asks
        // first. A missing path goes straight on and fails when it is read.
        if (info.isFile() && info.size() != gameSize && info.size() != gameSize + 512) {
            const QString question = QStringLiteral("%1 is %2 bytes; an image of the game is %3 bytes (%4 with a copier "
                                                    "header). Open it anyway?")
                                         .arg(info.fileName(), number(info.size()), number(gameSize), number(gameSize + 512));
            if (!context_.dialogs.question(this, question))
                return;
        }
        RomSession opened_{path, 0, context_.session.policy};
        // The internal name is read before context_.session is replaced, so an image that cannot
        // be read never becomes the open session.
        const QString name = readInternalName(opened_);
        context_.session = opened_;
        lblROM_->setText(name);
        lblROM_->setVisible(true);
        RecentFiles::add(path);
        fillRecentMenu();
        updateMenus();
        updateTitle();
        opened = true;
    });
    // Recovery is offered only after the new session is fully in place, since it reads that
    // session's history.
    if (opened)
        offerRecovery();
    return opened;
}

void form_Main::offerRecovery()
{
    runCommand(context_.dialogs, this, [&] {
        const EditHistory history = EditHistory::read(context_.session);
        if (!history.problems().isEmpty()) {
            context_.dialogs.notice(this, QStringLiteral("Some lines of the edit history beside the image cannot be read "
                                                         "(%1). They are left as they are; the rest of the history is used.")
                                              .arg(history.problemsSummary()));
        }
        // Beyond the notice about unreadable lines, only a last entry that was written in part
        // needs an answer.
        if (!history.lastIsHalfWritten())
            return;
        const HistoryEntry& last = *history.halfWritten();
        const int answer = context_.dialogs.choice(
            this,
            QStringLiteral("The last write in the edit history (entry %1, \"%2\") reached the image only in part: the "
                           "program or the machine stopped while it was written. Complete it, or roll it back?")
                .arg(last.number)
                .arg(last.what),
            {QStringLiteral("Complete"), QStringLiteral("Roll Back"), QStringLiteral("Not Now")});
        // Answer 0 completes the entry, 1 rolls it back, and 2 ("Not Now") or a closed dialog
        // leaves it for the next open. The request is built inside commitWrite.
        if (answer == 0)
            commitWrite(context_, this, [this] { return completeRequest(context_.session); });
        else if (answer == 1)
            commitWrite(context_, this, [this] { return rollBackRequest(context_.session); });
    });
}

QWidget* form_Main::openWindow() const
{
    return openWindows_->current();
}

bool form_Main::raiseOpen(const QString& key)
{
    QWidget* open = openWindows_->find(key);
    if (open)
        openWindows_->raise(open);
    return open != nullptr;
}

// Returns the window shown for the entry: an existing one is raised and returned, otherwise the
// factory builds a new one. It returns null when the name is unknown, when no image is open, or
// when building the window throws.
QWidget* form_Main::openEditor(const QString& menuObjectName)
{
    const WindowFactory* factory = windows_.find(menuObjectName);
    if (!factory || !context_.session.isOpen())
        return nullptr;
    if (raiseOpen(menuObjectName))
        return openWindows_->current();
    QWidget* window = nullptr;
    runCommand(context_.dialogs, this, [&] {
        window = (*factory)(context_);
        showChild(menuObjectName, window, true);
    });
    return window;
}

// Editor windows get the shared Undo, Redo and Run in Emulator actions, so their shortcuts work
// there. Every window, editor or not, is handed to openWindows_ under its key, which raiseOpen and
// closeAll use.
void form_Main::showChild(const QString& key, QWidget* window, bool editor)
{
    if (editor) {
        decorateEditorWindow(window, context_.session);
        // Undo and redo of saves stay at hand in every window; a text box with the focus keeps
        // Ctrl+Z for its own typing.
        window->addAction(menuUndo_);
        window->addAction(menuRedo_);
        window->addAction(menuRunEmulator_);
        giveEditMenu(window);
    }
    openWindows_->add(key, window);
}

void form_Main::closeEvent(QCloseEvent* event)
{
    // Each open window may ask about unsaved changes; if any refuses to close, the program stays
    // open.
    if (!openWindows_->closeAll()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void form_Main::giveEditMenu(QWidget* window)
{
    // Only main-window editors have a menu bar to take the Edit menu.
    if (auto* editor = qobject_cast<QMainWindow*>(window))
        addImageEditMenu(editor, menuUndo_, menuRedo_, menuHistory_);
}

void form_Main::showStatus(const QString& text)
{
    statusBar()->showMessage(text);
    // Mirrors the message to each open window's own status bar, found by the object name
    // "statusBar" among its direct children.
    for (QWidget* window : openWindows_->windows()) {
        if (auto* status = window->findChild<QStatusBar*>(QStringLiteral("statusBar"), Qt::FindDirectChildrenOnly))
            status->showMessage(text);
    }
}

// Shared by Undo, Redo and Revert. `request` is called inside commitWrite, and `what` is filled
// there from the history entry the write refers to (write.of), falling back to the write's own
// name. Afterwards the status bar reports the number of bytes changed, and the notice, if any, is
// shown.
void form_Main::writeHistoryCommand(const std::function<WriteRequest()>& request, const QString& notice,
                                    const QString& done)
{
    runCommand(context_.dialogs, this, [&] {
        QString what;
        WriteResult result;
        try {
            // Built under the write's lock; named before the write adds its own entry: the
            // entry it takes back or puts again.
            result = commitWrite(context_, this, [&] {
                WriteRequest write = request();
                const EditHistory history = EditHistory::read(context_.session);
                const HistoryEntry* entry = history.entry(write.of);
                what = entry ? entry->what : write.what;
                return write;
            });
        } catch (const ImageChangedError& error) {
            // An image changed outside the program is reported with changedOutsideMessage rather
            // than as a bare error.
            throw EditorError(changedOutsideMessage(error));
        }
        const int bytes = changedByteCount(result.bytes);
        showStatus(QStringLiteral("%1: %2 (%3)").arg(done, what, countOf(bytes, "byte", "bytes")));
        if (!notice.isEmpty())
            showNotice(context_, this, notice);
    });
}

void form_Main::undo()
{
    writeHistoryCommand([this] { return undoRequest(context_.session); }, QString(), QStringLiteral("Undid"));
}

void form_Main::redo()
{
    writeHistoryCommand([this] { return redoRequest(context_.session); }, QString(), QStringLiteral("Redid"));
}

void form_Main::showHistory()
{
    const QString key = QStringLiteral("menu_History");
    if (!context_.session.isOpen() || raiseOpen(key))
        return;
    auto* history = new form_History(context_);
    // The window emits the entry number; the image is put back to what it held before that entry.
    connect(history, &form_History::revertRequested, this, [this](int number) {
        writeHistoryCommand([this, number] { return revertRequest(context_.session, number); },
                            QStringLiteral("The image holds again what it held before entry %1.").arg(number),
                            QStringLiteral("Reverted to before entry %1").arg(number));
    });
    showChild(key, history, true);
}

void form_Main::showFind()
{
    const QString key = QStringLiteral("menu_Find");
    if (!context_.session.isOpen() || raiseOpen(key))
        return;
    runCommand(context_.dialogs, this, [&] {
        auto* find = new form_Find(context_);
        // Find is passed as the parent for errors, so they show over the Find window that asked.
        connect(find, &form_Find::openRecord, this,
                [this, find](const RecordRef& record) { openFoundRecord(find, record); });
        showChild(key, find, true);
    });
}

// Find stays open with its search, so one record after another can be opened from it; an
// editor already open goes to the record in place.
void form_Main::openFoundRecord(QWidget* find, const RecordRef& record)
{
    runCommand(context_.dialogs, find, [&] {
        const WindowEntry* entry = windows_.entryForRecord(record.kind);
        const QString key = entry ? entry->objectName : QString();
        // An open editor that supports RecordNavigation jumps to the record. Any other open editor
        // is only raised.
        if (QWidget* open = openWindows_->find(key)) {
            if (auto* navigation = dynamic_cast<RecordNavigation*>(open))
                navigation->goToRecord(record);
            openWindows_->raise(open);
            return;
        }
        // With no editor open for the record's kind, openRecordWindow builds one, which is shown
        // under the entry's key.
        if (QWidget* editor = openRecordWindow(context_, windows_, record))
            showChild(key, editor, true);
    });
}

void form_Main::showProblems()
{
    const QString key = QStringLiteral("menu_Problems");
    if (!context_.session.isOpen() || raiseOpen(key))
        return;
    runCommand(context_.dialogs, this, [&] {
        auto* problems = new form_Problems(context_);
        // Problems stays open, like Find, so one problem after another can be mended.
        connect(problems, &form_Problems::openPlace, this,
                [this, problems](const RecordRef& record, const QString& menu, const QString& control) {
                    runCommand(context_.dialogs, problems, [&] {
                        const QString editorKey = problemWindowKey(windows_, record, menu);
                        QWidget* open = openWindows_->find(editorKey);
                        QString refusal;
                        // openProblemWindow may reuse the open window or build one, and can return
                        // a refusal text that is shown over the editor once it is visible.
                        QWidget* editor = openProblemWindow(context_, windows_, record, menu, control, refusal, open);
                        if (!editor)
                            return;
                        if (open)
                            openWindows_->raise(open);
                        else
                            showChild(editorKey, editor, true);
                        if (!refusal.isEmpty())
                            context_.dialogs.error(editor, refusal);
                    });
                });
        showChild(key, problems, true);
    });
}

void form_Main::runInEmulator()
{
    if (!context_.session.isOpen())
        return;
    // Dialogs are parented to the current window when there is one, so they appear over the window
    // the user is in.
    QWidget* parent = openWindows_->current() ? openWindows_->current() : static_cast<QWidget*>(this);
    runCommand(context_.dialogs, parent, [&] {
        const EmulatorLauncher::Launch launch =
            EmulatorLauncher::launchFor(preferences::emulatorCommand(), context_.session.romPath);
        // The emulator reads the file: what a window has not saved is not in it. The editor
        // never writes the image for this; Save is the window's own.
        for (QWidget* window : openWindows_->windows()) {
            if (!window->isWindowModified())
                continue;
            const QString title = window->windowTitle().remove(QStringLiteral("[*]"));
            const int answer = context_.dialogs.choice(
                window, QStringLiteral("%1 has unsaved changes, which the emulator would not see. Save them first? "
                                       "(Discard starts the emulator without them.)").arg(title),
                {QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Cancel")});
            // Answer 2 (Cancel) stops before the emulator starts; answer 1 (Discard) goes on to
            // the next window.
            if (answer == 2)
                return;
            if (answer == 0) {
                // Saving goes through the window's own "menu_Save" action. If the window is still
                // marked modified afterwards, the emulator is not started.
                if (auto* save = window->findChild<QAction*>(QStringLiteral("menu_Save")))
                    save->trigger();
                if (window->isWindowModified())
                    return;  // the save failed and said why
            }
        }
        EmulatorLauncher::start(launch);
    });
}

void form_Main::showCompare()
{
    const QString key = QStringLiteral("menu_Compare_With");
    if (!context_.session.isOpen())
        return;
    runCommand(context_.dialogs, this, [&] {
        const QString other = context_.dialogs.openFileName(this, QStringLiteral("Compare the open image with"), imageFilter);
        if (other.isEmpty())
            return;
        // One comparison at a time: a new one replaces the one open.
        if (QWidget* open = openWindows_->find(key); open && !open->close())
            return;
        BusyCursor busy;
        auto* compare = new form_Compare(context_, other);
        connect(compare, &form_Compare::openRecord, this,
                [this, compare](const RecordRef& record) { openFoundRecord(compare, record); });
        showChild(key, compare, true);
    });
}

void form_Main::fixChecksum()
{
    runCommand(context_.dialogs, this, [&] {
        const std::optional<ChecksumState> checksum = readChecksum(context_.session);
        // Does nothing when the image has no checksum to read or it already matches. The menu
        // entry is disabled in both cases anyway.
        if (!checksum || checksum->isCorrect())
            return;
        WriteRequest request;
        request.batch = checksumBatch(checksum->computed);
        request.what = QStringLiteral("Fix checksum");
        commitWrite(context_, this, request);
        showNotice(context_, this, QStringLiteral("The checksum has been fixed"));
    });
}

void form_Main::createPatch()
{
    runCommand(context_.dialogs, this, [&] {
        const QString original = context_.dialogs.openFileName(
            this, QStringLiteral("Original image (the open image is the modified one)"), imageFilter);
        if (original.isEmpty())
            return;
        const QFileInfo image(context_.session.romPath);
        const QString out = context_.dialogs.saveFileName(this, QStringLiteral("Save patch"), patchFilter,
                                                          image.dir().filePath(image.completeBaseName() + QStringLiteral(".bps")));
        if (out.isEmpty())
            return;
        const PatchSummary summary = createPatchFile(original, context_.session.romPath, out);
        showNotice(context_, this, QStringLiteral("Wrote %1: %2").arg(QFileInfo(out).fileName(), summary.text()));
    });
}

void form_Main::applyPatch()
{
    runCommand(context_.dialogs, this, [&] {
        const QString patch = context_.dialogs.openFileName(this, QStringLiteral("Apply patch"), patchFilter);
        if (patch.isEmpty())
            return;
        const QFileInfo image(context_.session.romPath);
        const int answer = context_.dialogs.choice(
            this,
            QStringLiteral("Apply %1 to the open image %2 (one entry in its edit history, which Undo Save takes back), or "
                           "write the patched image to a new file and leave %2 as it is?")
                .arg(QFileInfo(patch).fileName(), image.fileName()),
            {QStringLiteral("Patch the Open Image"), QStringLiteral("Write a New File..."), QStringLiteral("Cancel")});
        // Answer 0 patches the open image, answer 1 writes a new file, and anything else cancels.
        if (answer != 0 && answer != 1)
            return;
        QString out = context_.session.romPath;
        if (answer == 1) {
            out = context_.dialogs.saveFileName(
                this, QStringLiteral("Write the patched image to"), imageFilter,
                image.dir().filePath(image.completeBaseName() + QStringLiteral("-patched.") + image.suffix()));
            if (out.isEmpty())
                return;
        }
        // Writing to another file leaves the open image untouched and needs no history entry. A
        // chosen path that resolves to the image itself falls through to the in-place write below.
        if (!sameFile(out, context_.session.romPath)) {
            const PatchSummary summary = applyPatchFile(patch, context_.session.romPath, out);
            if (context_.dialogs.question(this, QStringLiteral("Wrote %1: %2. Open the patched image now?")
                                                    .arg(QFileInfo(out).fileName(), summary.text())))
                openRom(out);
            return;
        }
        // Into the open image itself: one all-or-nothing write, recorded in its history.
        QByteArray rom;
        {
            RomFile file(context_.session);
            rom = file.readBytes(0, file.romSize());
        }
        PatchSummary summary;
        const QByteArray patched = applyPatchToImage(patch, rom, summary);
        // The in-place path writes only bytes within the image, so a patch that changes the length
        // can only go to a new file.
        if (patched.size() != rom.size())
            throw EditorError(QStringLiteral("The patch makes the image %1 bytes long instead of %2; it can only be "
                                             "written to a new file.")
                                  .arg(number(patched.size()), number(rom.size())));
        if (!context_.dialogs.question(this, patchQuestion(QFileInfo(patch).fileName(), rom, patched)))
            return;
        WriteRequest request;
        request.what = QStringLiteral("Apply patch %1").arg(QFileInfo(patch).fileName());
        // Only the bytes that differ are written. A patch identical to the image gives an empty
        // batch.
        for (qsizetype i = 0; i < rom.size(); ++i) {
            if (rom[i] != patched[i])
                request.batch.writeByte(i, quint8(patched[i]));
        }
        commitWrite(context_, this, request);
        showNotice(context_, this, QStringLiteral("The patch has been applied to the open image: %1").arg(summary.text()));
    });
}

void form_Main::exportProject()
{
    runCommand(context_.dialogs, this, [&] {
        const QString dir = context_.dialogs.folderName(this, QStringLiteral("Export the tables into this folder"));
        if (dir.isEmpty())
            return;
        BusyCursor busy;
        const ExportSummary summary = vantor::exportProject(context_.session, dir);
        showNotice(context_, this, summary.text());
    });
}

void form_Main::importProject()
{
    runCommand(context_.dialogs, this, [&] {
        const QString dir = context_.dialogs.folderName(this, QStringLiteral("Import the tables from this folder"));
        if (dir.isEmpty())
            return;
        const ImportPlan plan = planImport(context_.session, dir);
        // The notes about skipped files are joined into one sentence. They get a leading space
        // only when there are any, so the messages below read correctly either way.
        QString notes = plan.notes.join(QLatin1Char(' '));
        if (!notes.isEmpty())
            notes.prepend(QLatin1Char(' '));
        // An import that changes nothing is reported without asking, and nothing is written.
        if (plan.isEmpty()) {
            showNotice(context_, this, QStringLiteral("The files in %1 change nothing in the image.%2").arg(dir, notes));
            return;
        }
        if (!context_.dialogs.question(this, QStringLiteral("Importing %1 changes %2.%3 Write these changes?")
                                                 .arg(QFileInfo(dir).fileName(), plan.summary(), notes)))
            return;
        // Written through commitWrite rather than applyImport, so every open window hears of the
        // write.
        commitWrite(context_, this, plan.request);
        showNotice(context_, this, QStringLiteral("The project has been imported"));
    });
}

void form_Main::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the first dropped URL is looked at, and only a local file is accepted.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.constFirst().isLocalFile())
        event->acceptProposedAction();
}

void form_Main::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.constFirst().isLocalFile())
        return;
    event->acceptProposedAction();
    openRom(urls.constFirst().toLocalFile());
}

void form_Main::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    QPainter painter(this);
    const QRect area = centralWidget()->geometry();
    // The background is drawn into the central area's rectangle, under the overlay labels.
    painter.drawImage(area, Pictures::instance().background());
}

} // namespace vantor

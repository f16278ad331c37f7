#include "shell/form_main.h"

#include "catalogue/name_table.h"
#include "catalogue/picture_lists.h"
#include "core/command.h"
#include "shell/form_about.h"
#include "core/rom_file.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>

namespace vantor {

form_Main::form_Main(EditorContext& context, const WindowRegistry& windows, QWidget* parent)
    : QMainWindow(parent), context_(context), windows_(windows)
{
    setObjectName(QStringLiteral("form_Main"));
    NameTables::instance();  // every table exists before the menus do
    setWindowTitle(QStringLiteral(" Vantor editor"));
    setWindowIcon(QPixmap::fromImage(Pictures::instance().appIcon()));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralArea"));
    setCentralWidget(central);
    lblROM_ = new QLabel(QStringLiteral("Internal ROM name:"), central);
    lblROM_->setObjectName(QStringLiteral("lblROM"));
    lblROM_->setStyleSheet(QStringLiteral(
        "QLabel { color: white; background: rgba(0, 0, 0, 150); padding: 6px 10px;"
        " border-radius: 4px; font-family: monospace; font-size: 11pt; }"));
    lblROM_->move(16, 16);
    lblROM_->setVisible(false);

    buildMenus();
    const QSize picture = Pictures::instance().background().size();
    setFixedSize(picture.width(), picture.height() + menuBar()->sizeHint().height());
    updateMenus();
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

void form_Main::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    connect(addEntry(file, QStringLiteral("Load"), QStringLiteral("menu_Load"), QKeySequence(QStringLiteral("Ctrl+L"))),
            &QAction::triggered, this, &form_Main::load);
    connect(addEntry(file, QStringLiteral("Exit"), QStringLiteral("menu_Exit"), QKeySequence(QStringLiteral("Ctrl+X"))),
            &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);

    menuEdit_ = menuBar()->addMenu(QStringLiteral("&Edit"));
    menuEdit_->setObjectName(QStringLiteral("menuEdit"));
    const std::pair<const char*, const char*> editEntries[] = {
        {"Base Hp, Mp & Exp", "menu_Table"}, {"Character", "menu_Character"},
        {"Job", "menu_Job"},                 {"Item", "menu_Item"},
        {"Enemy", "menu_Enemy"},             {"Enemy Formation", "menu_Enemy_Formation"},
        {"Magic", "menu_Magic"},             {"Shop", "menu_Shop"},
    };
    for (const auto& [caption, name] : editEntries)
        editorEntries_ << addEntry(menuEdit_, QString::fromLatin1(caption), QString::fromLatin1(name));

    menuView_ = menuBar()->addMenu(QStringLiteral("&View"));
    menuView_->setObjectName(QStringLiteral("menuView"));
    const std::pair<const char*, const char*> viewEntries[] = {
        {"Enemy AI", "menu_Enemy_AI"}, {"Job Sprites", "menu_Sprites"}, {"Palettes", "menu_Palette"},
    };
    for (const auto& [caption, name] : viewEntries)
        editorEntries_ << addEntry(menuView_, QString::fromLatin1(caption), QString::fromLatin1(name));

    for (QAction* entry : std::as_const(editorEntries_)) {
        const QString name = entry->objectName();
        connect(entry, &QAction::triggered, this, [this, name] { openEditor(name); });
    }

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("menuHelp"));
    connect(addEntry(help, QStringLiteral("About"), QStringLiteral("menu_About"), QKeySequence(Qt::Key_F1)),
            &QAction::triggered, this, [this] { showChild(new form_About()); });
}

void form_Main::updateMenus()
{
    const bool romOpen = context_.session.isOpen();
    menuEdit_->menuAction()->setEnabled(romOpen);
    menuView_->menuAction()->setEnabled(romOpen);
    for (QAction* entry : std::as_const(editorEntries_))
        entry->setEnabled(romOpen && windows_.find(entry->objectName()) != nullptr);
}

void form_Main::load()
{
    const QString path = context_.dialogs.openFileName(this, QStringLiteral("Load"),
                                                       QStringLiteral("Super MagiCom ROM (*.smc)"));
    if (path.isEmpty())
        return;
    openRom(path);
}

bool form_Main::openRom(const QString& path)
{
    return runCommand(context_.dialogs, this, [&] {
        RomSession opened{path, 0};
        const QString name = ReadInternalName(opened);
        context_.session = opened;
        lblROM_->setText(name);
        lblROM_->adjustSize();
        lblROM_->setVisible(true);
        updateMenus();
    });
}

void form_Main::openEditor(const QString& menuObjectName)
{
    const WindowFactory* factory = windows_.find(menuObjectName);
    if (!factory || !context_.session.isOpen())
        return;
    runCommand(context_.dialogs, this, [&] { showChild((*factory)(context_)); });
}

void form_Main::showChild(QWidget* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &QObject::destroyed, this, [this] { show(); });
    openWindow_ = window;
    hide();
    window->show();
}

void form_Main::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    QPainter painter(this);
    const QRect area = centralWidget()->geometry();
    painter.drawImage(area, Pictures::instance().background());
}

} // namespace vantor

/*
 * Shows one enemy's AI script as raw byte lines in a read-only list, with the enemy's picture, its
 * numbers and a note when the script was cut. The constructor lays out the widgets and fills
 * cbName. It builds the script index once from the session and then shows enemy 0 through
 * pickEnemy. pickEnemy empties the list model and hides the cut note before showAiScript appends
 * to the list and may show the note again, so the two must run in that order. dump writes a text
 * report of every script through the same index, then leaves the window on the last enemy.
 */
#include "editors/enemy/form_enemy_ai.h"

#include "catalogue/picture_lists.h"
#include "editors/selector_fill.h"
#include "core/command.h"
#include "core/report.h"
#include "core/rom_file.h"
#include "editors/enemy/ai_script_model.h"
#include "tables/enemy/enemy_ai_report.h"
#include "tables/enemy/enemy_record.h"
#include "widgets/tab_order.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>

namespace vantor {

namespace {

// The picture label is sized at this multiple of the picture list's size, and each picture is
// scaled by the same factor in pickEnemy, so the two stay matched.
constexpr int aiPictureScale = 2;

} // namespace

form_Enemy_AI::form_Enemy_AI(EditorContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("form_Enemy_AI"));
    setWindowTitle(QStringLiteral("Enemy AI"));

    auto* central = new QWidget(this);
    setCentralWidget(central);

    cbName_ = new QComboBox;
    cbName_->setObjectName(QStringLiteral("cbName"));
    cbName_->setToolTip(QStringLiteral("Enemy Name"));
    cbName_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbName_->setMinimumContentsLength(20);
    cbName_->setMaxVisibleItems(20);

    txtNumber_ = new QLineEdit(QStringLiteral("N/A"));
    txtNumber_->setObjectName(QStringLiteral("txtNumber"));
    txtNumber_->setToolTip(QStringLiteral("Enemy Index"));
    txtNumber_->setEnabled(false);
    // Wide enough for five digits plus room for the frame, so the box does not change width from
    // one enemy to the next.
    txtNumber_->setFixedWidth(txtNumber_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    // The box counts from 1; every other window calls the monster by its number from 0.
    lblEnemyNumber_ = new QLabel;
    lblEnemyNumber_->setObjectName(QStringLiteral("lblEnemyNumber"));

    auto* pictureFrame = new QFrame;
    pictureFrame->setObjectName(QStringLiteral("framePicture"));
    pictureFrame->setToolTip(QStringLiteral("Enemy Sprite"));
    pictureFrame->setFrameShape(QFrame::StyledPanel);
    pictureFrame->setFrameShadow(QFrame::Sunken);
    ImageEnemy_ = new QLabel;
    ImageEnemy_->setObjectName(QStringLiteral("ImageEnemy"));
    ImageEnemy_->setToolTip(QStringLiteral("Enemy Sprite"));
    ImageEnemy_->setAlignment(Qt::AlignCenter);
    // A fixed size keeps the layout still whatever picture is shown.
    ImageEnemy_->setFixedSize(Pictures::instance().imageListEnemy().pictureSize() * aiPictureScale);
    auto* pictureLayout = new QVBoxLayout(pictureFrame);
    pictureLayout->setContentsMargins(6, 6, 6, 6);
    pictureLayout->addWidget(ImageEnemy_);

    scriptModel_ = new AiScriptModel(this);
    ListAI_ = new QListView;
    ListAI_->setObjectName(QStringLiteral("ListAI"));
    ListAI_->setModel(scriptModel_);
    ListAI_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);  // a fixed-pitch stand-in where Courier is missing
    courier.setFixedPitch(true);
    ListAI_->setFont(courier);
    ListAI_->setUniformItemSizes(true);
    ListAI_->setMinimumHeight(260);

    lblScriptCut_ = new QLabel;
    lblScriptCut_->setObjectName(QStringLiteral("lblScriptCut"));
    lblScriptCut_->setWordWrap(true);
    // Hidden until showAiScript meets a cut script; pickEnemy hides it again before each new
    // script.
    lblScriptCut_->hide();

    auto* layout = new QGridLayout(central);
    layout->addWidget(cbName_, 0, 0, 1, 2);
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(txtNumber_);
    numbers->addWidget(lblEnemyNumber_);
    layout->addLayout(numbers, 0, 2);
    layout->addWidget(pictureFrame, 1, 0, Qt::AlignTop);
    layout->addWidget(ListAI_, 1, 1, 1, 2);
    layout->addWidget(lblScriptCut_, 2, 1, 1, 2);
    layout->setColumnStretch(1, 1);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    QAction* print = file->addAction(QStringLiteral("Dum&p"));
    print->setObjectName(QStringLiteral("menu_Print"));
    print->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    connect(print, &QAction::triggered, this, &form_Enemy_AI::dump);

    fills::EnemyAi::addEnemyToComboBox(cbName_);
    // Built only here; every later read in showAiScript and dump goes through this index.
    index_ = buildAiScriptIndex(context_.session);
    // Enemy 0 shown as if it had been picked: its number and picture with its script (script 1).
    pickEnemy(0);

    // activated fires only on a user's pick, so the setCurrentIndex inside pickEnemy does not call
    // back into this handler.
    connect(cbName_, &QComboBox::activated, this, [this](int e) {
        runCommand(context_.dialogs, this, [&] { pickEnemy(e); });
    });
    setReadingTabOrder(centralWidget());
}

void form_Enemy_AI::showAiScript(int k)
{
    // Each call opens the image afresh through the session.
    RomFile file(context_.session);
    // Appends to the model; the caller empties it first, as pickEnemy does, or the lines of two
    // scripts would follow one another.
    scriptModel_->append(readAiScript(file, index_, k));
    // Only shows the note; hiding it is left to pickEnemy.
    if (index_.isCut(k)) {
        lblScriptCut_->setText(aiScriptCutNote(index_));
        lblScriptCut_->show();
    }
}

void form_Enemy_AI::pickEnemy(int e)
{
    // The number is checked before any widget is touched.
    checkEnemyNumber(e);
    cbName_->setCurrentIndex(e);
    scriptModel_->clear();
    lblScriptCut_->hide();
    // The box counts from 1 and the label from 0: for e = 0 the box reads "1" and the label "Enemy
    // 0".
    txtNumber_->setText(QString::number(e + 1));
    lblEnemyNumber_->setText(QStringLiteral("Enemy %1").arg(e));
    // The picture list is indexed from 1, so enemy e's picture is picture(e + 1).
    const QImage picture = Pictures::instance().imageListEnemy().picture(e + 1);
    ImageEnemy_->setPixmap(QPixmap::fromImage(picture.scaled(picture.size() * aiPictureScale)));
    // Recorded before the script is shown, so currentScript() names the script in the list.
    currentScript_ = aiScriptForEnemy(e);
    showAiScript(currentScript_);
}

void form_Enemy_AI::dump()
{
    runCommand(context_.dialogs, this, [&] {
        writeTextReport(context_, this, [&] {
            // Each pick would show the script from the image through this window's index;
            // afterwards the window shows the last enemy, as a pick of it would.
            QStringList lines = enemyAiReport(context_.session, index_);
            // The report is built before this pick, so the window ends on enemy enemyCount - 1
            // with its script shown.
            pickEnemy(enemyCount - 1);
            return lines;
        });
    });
}

} // namespace vantor

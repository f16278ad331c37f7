#include "editors/shop/form_shop.h"

#include "editors/selector_fill.h"
#include "core/command.h"
#include "core/control_array.h"
#include "core/conversions.h"
#include "core/image_commands.h"
#include "core/report.h"
#include "core/rom_file.h"
#include "core/write_batch.h"
#include "tables/shop/shop_record.h"
#include "widgets/edit_tracker.h"
#include "widgets/limited_line_edit.h"
#include "widgets/selector_pick.h"
#include "widgets/tab_order.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vantor {

namespace {

const char* const typeCaptions[shopTypeCount] = {"Magic", "Weapon", "Armor", "Item",
                                                 "Relic", "Guild", "Medicine", "General"};

QString slotField(int slot)
{
    return QStringLiteral("Item #%1").arg(slot + 1);
}

// The highest number a slot holds.
int goodsMaximum()
{
    return int(layoutField(shopLayout(), "goods").maximum);
}

// The number Save would write for a slot's text, or -1 when it would refuse the text.
int goodsNumber(const QString& text)
{
    try {
        return fieldFromText(text, goodsMaximum(), QString());
    } catch (const ConversionError&) {
        return -1;
    }
}

} // namespace

form_Shop::form_Shop(EditorContext& context, QWidget* parent) : QMainWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("form_Shop"));
    setWindowTitle(QStringLiteral("Shop"));
    buildMenus();

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralArea"));
    cbNumber_ = new QComboBox;
    cbNumber_->setObjectName(QStringLiteral("cbNumber"));
    cbNumber_->setMaxVisibleItems(20);
    auto* layout = new QGridLayout(central);
    layout->addWidget(cbNumber_, 0, 0, 1, 2);
    layout->addWidget(buildTypeFrame(), 1, 0);
    layout->addWidget(buildItemFrame(), 1, 1);
    layout->setColumnStretch(1, 1);
    setCentralWidget(central);

    fills::Shop::addNumberToCombobox(cbNumber_);
    // One area: the shop shown. The type buttons are compared but not watched: focus alone can
    // choose a type, so chooseType asks for the comparison.
    tracker_ = new EditTracker(this, context_.dialogs);
    QList<QWidget*> untracked = {cbNumber_};
    for (QRadioButton* button : OptionType_)
        untracked << button;
    shopArea_ = tracker_->addArea(central, untracked);
    tracker_->compareAlso(shopArea_, untracked.mid(1));  // the type buttons
    tracker_->describeArea(
        shopArea_, [this] { return QStringLiteral("Shop %1 %2").arg(currentShop_).arg(cbNumber_->itemText(currentShop_)); },
        [this] { return saveShop(); });
    connect(cbNumber_, &QComboBox::activated, this, [this](int shop) {
        if (!tracker_->settlePick(shopArea_, cbNumber_, currentShop_, shop))
            return;
        runCommand(context_.dialogs, this, [&] { readForPick(cbNumber_, currentShop_, [&] { loadShop(shop); }); });
    });
    loadShop(0);

    // Undo and the like change the file under the window: show what it now holds.
    connect(context_.events.get(), &ImageEvents::written, this, [this](QObject* source) {
        // A write made elsewhere is shown; edits on fields it left alone stay.
        if (source != this)
            runCommand(context_.dialogs, this, [&] { tracker_->reloadKeepingEdits(shopArea_, [&] { loadShop(currentShop_); }); });
    });
    setReadingTabOrder(centralWidget());
}

void form_Shop::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("menuFile"));
    QAction* save = file->addAction(QStringLiteral("&Save"));
    save->setObjectName(QStringLiteral("menu_Save"));
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    connect(save, &QAction::triggered, this, &form_Shop::save);
    // Shops have no report; the entry stays as a disabled reminder.
    QAction* dump = file->addAction(QStringLiteral("Dum&p"));
    dump->setObjectName(QStringLiteral("menu_Print"));
    dump->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    dump->setEnabled(false);
}

QWidget* form_Shop::buildTypeFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Type"));
    frame->setObjectName(QStringLiteral("FrameType"));
    auto* layout = new QVBoxLayout(frame);
    types_ = new QButtonGroup(this);
    for (int type = 0; type < shopTypeCount; ++type) {
        auto* button = new QRadioButton(QString::fromLatin1(typeCaptions[type]));
        button->setObjectName(controlArrayName("OptionType", type));
        button->installEventFilter(this);
        types_->addButton(button, type);
        layout->addWidget(button);
        OptionType_[type] = button;
    }
    layout->addSpacing(8);
    CheckType_ = new QCheckBox(QStringLiteral("Discount"));
    CheckType_->setObjectName(QStringLiteral("CheckType"));
    layout->addWidget(CheckType_);
    layout->addStretch();
    // A click or an arrow key within the group chooses the type; so does keyboard focus (eventFilter).
    connect(types_, &QButtonGroup::idClicked, this, [this](int type) { typeButtonReached(type); });
    return frame;
}

QWidget* form_Shop::buildItemFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Item"));
    frame->setObjectName(QStringLiteral("FrameItem"));
    auto* grid = new QGridLayout(frame);
    for (int k = 0; k < shopSlotCount; ++k) {
        auto* number = new LimitedLineEdit(3);
        number->setObjectName(controlArrayName("txtShop", k));
        number->setToolTip(QStringLiteral("ID"));
        number->setFixedWidth(number->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        number->setAlignment(Qt::AlignRight);
        // A list only: a name typed there could stand for several numbers ("Nothing" is item 0
        // and 128), so names are chosen, by mouse or by type-ahead, and numbers typed beside it.
        auto* goods = new QComboBox;
        goods->setObjectName(controlArrayName("cbShop", k));
        goods->setToolTip(QStringLiteral("#%1").arg(k + 1));
        goods->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        goods->setMinimumContentsLength(20);
        goods->setMaxVisibleItems(20);
        connect(goods, &QComboBox::activated, this,
                [this, k](int index) { runCommand(context_.dialogs, this, [&] { showGoods(k, index); }); });
        // The name beside a number is always the name of what Save would write; none while
        // the text would be refused.
        connect(number, &QLineEdit::textChanged, goods,
                [goods](const QString& text) { goods->setCurrentIndex(goodsNumber(text)); });
        grid->addWidget(number, k, 0);
        grid->addWidget(goods, k, 1);
        txtShop_[k] = number;
        cbShop_[k] = goods;
    }
    grid->setColumnStretch(1, 1);
    return frame;
}

void form_Shop::loadShop(int shop)
{
    const ShopRecord record = [&] {
        const RomSession reading = context_.session.capturing(loaded_);
        return readShopRecord(reading, shop);
    }();
    currentShop_ = shop;
    CheckType_->setChecked(record.discount);
    currentType_ = record.type;
    applyType(record.type);
    for (int k = 0; k < shopSlotCount; ++k)
        showGoods(k, record.goods[k]);
    tracker_->markClean(shopArea_);
}

void form_Shop::applyType(int type)
{
    for (QComboBox* goods : cbShop_) {
        clearSelector(goods);
        if (shopSellsMagic(type))
            fills::Shop::addMagicToComboBox(goods);
        else
            fills::Shop::addItemToComboBox(goods);
    }
    // A type without a button leaves the buttons as they were.
    if (type < shopTypeCount)
        checkTypeButton(type);
}

bool form_Shop::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Focus from the keyboard chooses a type; a click chooses by its own signal once released.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const int type = types_->id(qobject_cast<QAbstractButton*>(object));
        if (type >= 0 && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                          || reason == Qt::ShortcutFocusReason))
            typeButtonReached(type);
    }
    return QMainWindow::eventFilter(object, event);
}

void form_Shop::typeButtonReached(int type)
{
    // The button already checked re-applies nothing, so a stored type without a button of its
    // own survives until the user picks another type.
    if (type != checkedType_)
        runCommand(context_.dialogs, this, [&] { chooseType(type); });
}

void form_Shop::chooseType(int type)
{
    std::array<int, shopSlotCount> numbers{};
    try {
        for (int k = 0; k < shopSlotCount; ++k) {
            const qint64 number = wholeNumberFromText(txtShop_[k]->text(), slotField(k));
            if (number < 0 || number > goodsMaximum())
                throw ConversionError(QStringLiteral("%1: %2 has no entry in the list (0..%3)")
                                          .arg(slotField(k))
                                          .arg(number)
                                          .arg(goodsMaximum()));
            numbers[k] = int(number);
        }
    } catch (const EditorError&) {
        checkTypeButton(checkedType_);  // the refused choice leaves the window as it was
        throw;
    }
    currentType_ = type;
    applyType(type);
    // The slots keep their numbers and show them in the new list.
    for (int k = 0; k < shopSlotCount; ++k)
        showGoods(k, numbers[k]);
    tracker_->recheck(shopArea_);
}

void form_Shop::showGoods(int slot, int number)
{
    cbShop_[slot]->setCurrentIndex(number);
    txtShop_[slot]->setText(QString::number(number));
}

void form_Shop::checkTypeButton(int type)
{
    if (type >= 0) {
        OptionType_[type]->setChecked(true);
    } else if (QAbstractButton* checked = types_->checkedButton()) {
        types_->setExclusive(false);
        checked->setChecked(false);
        types_->setExclusive(true);
    }
    checkedType_ = type;
    // Tab enters the group at the checked button, where focus chooses nothing; arrows move on.
    // Qt sets this up only once a button had the focus, too late for a type loaded since.
    for (int t = 0; t < shopTypeCount; ++t)
        OptionType_[t]->setFocusPolicy(type < 0 || t == type ? Qt::StrongFocus : Qt::ClickFocus);
}

bool form_Shop::saveShop()
{
    ShopRecord record;
    record.type = currentType_;
    record.discount = CheckType_->isChecked();
    for (int k = 0; k < shopSlotCount; ++k)
        record.goods[k] = fieldFromText(txtShop_[k]->text(), goodsMaximum(), slotField(k));
    WriteBatch batch;
    encode(record, currentShop_, batch);
    if (!saveShownRecord(context_, this, this, batch, loaded_, QStringLiteral("Shop %1").arg(currentShop_),
                         cbNumber_->itemText(currentShop_)))
        return false;
    tracker_->markClean(shopArea_);
    return true;
}

void form_Shop::save()
{
    runCommand(context_.dialogs, this, [&] {
        if (saveShop())
            showNotice(context_, this, QStringLiteral("The changes have been saved"));
    });
}

void form_Shop::goToRecord(const RecordRef& record)
{
    if (record.kind != RecordKind::Shop || !tracker_->settlePick(shopArea_, cbNumber_, currentShop_, record.index))
        return;
    cbNumber_->setCurrentIndex(record.index);
    readForPick(cbNumber_, currentShop_, [&] { loadShop(record.index); });
}

} // namespace vantor

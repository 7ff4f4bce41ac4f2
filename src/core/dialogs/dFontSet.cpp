/*
 * Lets the user pick a font from a list with a live sample, either as a family name alone or as a
 * whole font with size and styles. Both OpenDlg overloads set the mode flag, the starting values
 * and a result of -1, have loadList fill the list and select an entry, and then run the dialog.
 * Only the OK handler stores a choice and sets the result to 0; the caller's variable is written
 * on that result alone. The window is shared, so each showing must reset what the last one left.
 */
#include "core/dialogs/dFontSet.h"
#include "platform/controls/ViewButtons.h"

#include "ui/ChoiceView.h"
#include "ui/WaitPointer.h"
#include "core/os/mWin32Api.h"
#include "platform/dialogs/MessageService.h"
#include "core/syslib/SysLib_windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// The dialog is created on first use and again if it has been deleted in the meantime, which
// QPointer shows as null.
dFontSet& dFontSet::instance() {
    static QPointer<dFontSet> s_instance;
    if (!s_instance)
        s_instance = new dFontSet();
    return *s_instance;
}

dFontSet::dFontSet() : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("dFontSet"));
    setWindowTitle(QStringLiteral("フォントの設定"));
    setModal(true);
    resize(360, 400);

    auto* label = new QLabel(QStringLiteral("使用するフォントを選択してください"), this);
    label->setObjectName(QStringLiteral("Label1"));
    // Kept under its own type as well, because the nodeChosen connection below needs ChoiceTree.
    auto* list = new ChoiceTree(this);
    m_list = list;
    m_list->setObjectName(QStringLiteral("ListView1"));
    ViewButtons::setListView(m_list);
    m_list->setColumnCount(1);
    m_list->setHeaderLabels({QString()});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // loadList sorts the names itself before it adds them.
    m_list->setSortingEnabled(false);

    auto* frame = new QGroupBox(QStringLiteral("サンプル"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_sample = new QLabel(QStringLiteral("亜あぁアァＡａ１２３"), frame);
    m_sample->setObjectName(QStringLiteral("labSample"));
    m_sample->setMinimumHeight(40);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_sample);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    // size and styles, shown only for a whole-font choice
    m_styles = new QWidget(this);
    m_styles->setObjectName(QStringLiteral("frStyle"));
    auto* sizeLabel = new QLabel(QStringLiteral("サイズ"), m_styles);
    m_size = new QDoubleSpinBox(m_styles);
    m_size->setObjectName(QStringLiteral("txtSize"));
    m_size->setRange(1, 999);
    m_size->setDecimals(1);
    m_bold = new QCheckBox(QStringLiteral("太字"), m_styles);
    m_bold->setObjectName(QStringLiteral("chkBold"));
    m_italic = new QCheckBox(QStringLiteral("斜体"), m_styles);
    m_italic->setObjectName(QStringLiteral("chkItalic"));
    m_underline = new QCheckBox(QStringLiteral("下線"), m_styles);
    m_underline->setObjectName(QStringLiteral("chkUnderline"));
    m_strikeOut = new QCheckBox(QStringLiteral("取り消し線"), m_styles);
    m_strikeOut->setObjectName(QStringLiteral("chkStrikeOut"));
    auto* styleLayout = new QHBoxLayout(m_styles);
    styleLayout->setContentsMargins(0, 0, 0, 0);
    styleLayout->addWidget(sizeLabel);
    styleLayout->addWidget(m_size);
    for (QCheckBox* box : {m_bold, m_italic, m_underline, m_strikeOut}) {
        styleLayout->addWidget(box);
        // Style changes redraw the sample at once, as a change of the size does.
        connect(box, &QCheckBox::toggled, this, [this] { showSample(); });
    }
    styleLayout->addStretch();
    connect(m_size, &QDoubleSpinBox::valueChanged, this, [this] { showSample(); });
    m_styles->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_styles);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    // The sample follows the entry the user chooses (either button, the keys).
    connect(list, &ChoiceTree::nodeChosen, this, [this] { showSample(); });
    // Without a selected entry the name given to OpenDlg stays. m_font is replaced only in
    // whole-font mode, and only here, so Cancel leaves the font that was passed in.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        const QString chosen = selectedFont();
        if (!chosen.isEmpty())
            m_fontName = chosen;
        if (m_wholeFont)
            m_font = chosenFont();
        m_result = 0;
        accept();
    });
    // reject() alone is enough: m_result still holds the -1 set by OpenDlg.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The current entry counts only while it is also selected, since a tree can have a current item
// without a selection; otherwise the name is empty.
QString dFontSet::selectedFont() const {
    const QTreeWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? item->text(0) : QString();
}

// Starts from the font passed in, so properties the dialog does not offer, such as letter spacing,
// are carried over. Without a selected entry the family stays too.
QFont dFontSet::chosenFont() const {
    QFont f = m_font;
    const QString name = selectedFont();
    if (!name.isEmpty())
        f.setFamily(name);
    f.setPointSizeF(m_size->value());
    f.setBold(m_bold->isChecked());
    f.setItalic(m_italic->isChecked());
    f.setUnderline(m_underline->isChecked());
    f.setStrikeOut(m_strikeOut->isChecked());
    return f;
}

void dFontSet::showSample() {
    if (m_wholeFont) {
        // the sample keeps the dialog's own size so a large choice stays readable
        QFont f = chosenFont();
        // pointSizeF() is -1 for a font sized in pixels; 9 points are used then.
        f.setPointSizeF(m_sample->font().pointSizeF() > 0 ? m_sample->font().pointSizeF() : 9);
        m_sample->setFont(f);
        return;
    }
    const QString name = selectedFont();
    if (name.isEmpty())
        return;
    // In name mode only the family changes, and without a selection the sample keeps its last
    // font.
    QFont f = m_sample->font();
    f.setFamily(name);
    m_sample->setFont(f);
}

// Fills the list and selects the first of wantedNames that is in it, or else the first entry. The
// mode flag and, for a whole font, the size and style controls must be set before, because the
// final showSample() reads them.
void dFontSet::loadList(const QStringList& listed, const QStringList& wantedNames) {
    WaitPointer wait;
    SysLib::CentreOnScreen(this);
    m_list->setColumnWidth(0, qMax(10, m_list->width() - 22));

    m_list->clear();
    // An earlier showing with an empty list may have left the button disabled.
    m_ok->setEnabled(true);
    QStringList fonts = listed;
    // Duplicates are removed with case respected, while the sort ignores case, so names that
    // differ only in case both stay and stand together.
    fonts.removeDuplicates();
    fonts.sort(Qt::CaseInsensitive);
    for (const QString& f : fonts)
        new QTreeWidgetItem(m_list, {f});

    QTreeWidgetItem* pick = nullptr;
    for (const QString& wanted : wantedNames) {
        // The two flags together ask for the whole text with the same case; MatchFixedString alone
        // would ignore case.
        const auto found = m_list->findItems(wanted, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        // Order decides: for {"A", "B"} with both listed, "A" is taken. An empty name, such as a
        // missing default, is passed over.
        if (!wanted.isEmpty() && !found.isEmpty()) {
            pick = found.first();
            break;
        }
    }
    if (!pick && m_list->topLevelItemCount() > 0)
        pick = m_list->topLevelItem(0);
    // Released before the message box can open, so the wait pointer does not stay while the user
    // has to answer.
    wait.release();

    if (pick) {
        // Both calls matter, because selectedFont() asks for an entry that is current and
        // selected.
        m_list->setCurrentItem(pick);
        pick->setSelected(true);
        m_list->scrollToItem(pick);
        showSample();
    } else {
        MsgBox::show(QStringLiteral("選択可能なフォントが見つかりません"), MsgBox::vbOKOnly, {}, this);
        // With nothing to choose, the dialog still opens but can only be cancelled or closed.
        m_ok->setEnabled(false);
    }
}

// Name mode: the list comes from mWin32Api::FontList(), and defaultFontName is tried when fontName
// is not in it.
qint16 dFontSet::OpenDlg(QString& fontName, const QString& defaultFontName) {
    m_wholeFont = false;
    m_styles->hide();
    setWindowTitle(QStringLiteral("フォントの設定"));
    // Puts back the dialog's own font, since the sample still wears the one from the last showing.
    m_sample->setFont(font());
    m_fontName = fontName;
    m_defaultFontName = defaultFontName;
    m_result = -1;
    loadList(mWin32Api::FontList(), {m_fontName, m_defaultFontName});
    exec();
    if (m_result == 0)
        fontName = m_fontName;
    return m_result;
}

// Whole-font mode: chosen supplies the starting values and receives the result after OK; after
// Cancel it is unchanged.
qint16 dFontSet::OpenDlg(QFont& chosen, const QString& title) {
    m_wholeFont = true;
    setWindowTitle(title);
    m_font = chosen;
    m_fontName = chosen.family();
    m_defaultFontName.clear();
    m_result = -1;
    // the presets first: the sample follows them once the list has its entry
    {
        // Without the blockers each preset that changes a control would call showSample() while
        // the list still holds the entries of the last showing.
        const QSignalBlocker b0(m_size), b1(m_bold), b2(m_italic), b3(m_underline), b4(m_strikeOut);
        // A font sized in pixels has no point size and starts at 9.
        m_size->setValue(chosen.pointSizeF() > 0 ? chosen.pointSizeF() : 9);
        m_bold->setChecked(chosen.bold());
        m_italic->setChecked(chosen.italic());
        m_underline->setChecked(chosen.underline());
        m_strikeOut->setChecked(chosen.strikeOut());
    }
    // showSample() takes the sample's size from the label's current font, so that font is reset
    // first.
    m_sample->setFont(font());
    m_styles->show();
    QStringList families;
    // Names starting with "@" are the rotated variants Windows lists for vertical writing; they
    // are left out, as are those with a full-width "＠".
    for (const QString& f : QFontDatabase::families())
        if (!f.startsWith(u'@') && !f.startsWith(u'＠'))
            families << f;
    // A name the system serves through another family (an alias) finds that family.
    loadList(families, {chosen.family(), QFontInfo(chosen).family()});
    exec();
    if (m_result == 0)
        chosen = m_font;
    return m_result;
}

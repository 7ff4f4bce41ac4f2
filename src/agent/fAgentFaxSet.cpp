// fAgentFaxSet: the window, its opening for a kind, the editor rows and their rules, the
// fonts and sizes, the remaining width.

#include "agent/fAgentFaxSet.h"

#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTimer>

#include "agent/fAgentMastEx.h"
#include "core/config/WindowPlacement.h"
#include "core/dialogs/dFontSet.h"
#include "core/input/cSpinBox.h"
#include "core/input/cTabOrder.h"
#include "core/os/mWin32Api.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_settings.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/controls/UpDownButtons.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/dialogs/MessageService.h"
#include "ui/FormIcon.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WaitPointer.h"

namespace {

const QString kCaption = QStringLiteral("FAX用紙印刷設定");
const QString kDefaultFont = QStringLiteral("ＭＳ Ｐゴシック");
constexpr int kWindowEntry = 12;
constexpr int kBudget = 160;

QPointer<fAgentFaxSet>& theWindow() {
    static QPointer<fAgentFaxSet> window;
    return window;
}

QString tabCaption(int kubun) {
    switch (kubun) {
    case 0: return QStringLiteral("元付業者向け");
    case 1: return QStringLiteral("客付業者向け");
    default: return QStringLiteral("オーナー向け");
    }
}

// A numeric reading of a text: its value, 0 when it is no number.
double numberOf(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

} // namespace

fAgentFaxSet* fAgentFaxSet::loaded() { return theWindow().data(); }

void fAgentFaxSet::registerWindow() {
    WindowRegistry::registerFactory<fAgentFaxSetRequest>(
        [](const FeatureRequest& from, const fAgentFaxSetRequest& request) -> QWidget* {
            // One window at a time: a second opening closes the open one first, through
            // its own questions about unsaved work, and opens afresh for the new caller;
            // when the open one stays, nothing opens.
            if (QPointer<fAgentFaxSet> open = loaded()) {
                open->close();
                if (open && open->isVisible()) {
                    open->raise();
                    open->activateWindow();
                    return nullptr;
                }
            }
            auto* window = new fAgentFaxSet(request, request.CallForm == 1 ? from.menu : nullptr);
            return window;
        });
}

fAgentFaxSet::fAgentFaxSet(const fAgentFaxSetRequest& request, QWidget* parent) : QDialog(parent) {
    theWindow() = this;
    setObjectName(QStringLiteral("fAgentFaxSet"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    FormIcon::set(*this);
    m_callForm = request.CallForm == 1 ? 1 : 0;
    m_target = request.TargetForm;
    m_data = std::make_unique<ldb::DataSource>();
    m_tabOrder = std::make_unique<cTabOrder>();
    buildLayout();
    wireEditor();

    // The kind and the caption.
    if (m_callForm == 1) {
        m_kubun = 2;
        setWindowTitle(kCaption);
    } else {
        int kubun = request.Kubun;
        if (auto* reg = qobject_cast<fAgentMastEx*>(m_target.data()))
            kubun = reg->TabKind() == 2 ? 3 : reg->TabKind();
        m_kubun = kubun == 3 ? 3 : kubun == 1 ? 1 : 0;
        setWindowTitle(tabCaption(m_kubun) + kCaption);
    }
    m_yousiCall = m_callForm == 1 ? std::clamp(request.YousiCall, 2, 6) : m_kubun == 3 ? 7 : m_kubun;

    SysLib::RestoreWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::PositionAndState);
    mShellKt::ConnectDataControl(*m_data);
    SetEnterOrder();
    m_loading = true;
    FillFaxItemChoices(request.PrintFields);
    ClearFaxEditor(false);
    UpdateRemainingWidth();
    m_loading = false;
    DBQuery_Search(QStringLiteral("SELECT * FROM 業者FAXリスト WHERE 区分=") + QString::number(m_kubun));
    {
        ldb::Database db;
        OpenIfNone own(db);
        ShowFaxPattern(FaxPatterns::LoadDefaultFaxPattern(db, qint16(m_kubun)), false);
    }
    if (!m_pattern.isEmpty())
        SelectPatternRow(m_pattern);
    m_changed = false;

    // Paper templates.
    if (m_callForm == 0) {
        m_fax->hide();
        ctl(QStringLiteral("lblSetFax"))->hide();
    } else {
        for (int kind = 2; kind <= 6; ++kind)
            m_storedPapers[std::size_t(kind)] = SysLib::GetFaxTemplate(kind);
        m_yousiCall = 2;
        m_loading = true;
        m_fax->setListIndex(0);
        m_loading = false;
    }
    m_yousi->setText(SysLib::GetFaxTemplate(m_yousiCall));

    if (m_callForm == 0) {
        if (m_target)
            m_target->setEnabled(false);
        show();
    }
}

fAgentFaxSet::~fAgentFaxSet() {
    if (theWindow() == this)
        theWindow() = nullptr;
    if (m_callForm == 0 && m_target)
        m_target->setEnabled(true);
}

// ---- layout ----

void fAgentFaxSet::buildLayout() {
    resize(900, 640);
    const auto button = [this](const QString& name, const QString& text, int x, int y, int w) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setGeometry(x, y, w, 26);
        b->setAutoDefault(false);
        return b;
    };
    const auto label = [this](const QString& name, const QString& text, QWidget* parent, int x, int y, int w) {
        auto* l = new QLabel(text, parent != nullptr ? parent : this);
        l->setObjectName(name);
        l->setGeometry(x, y + 4, w, 20);
        return l;
    };

    m_grid = new FlexGrid(QStringLiteral("VSFlexGrid1"), this);
    m_grid->setGeometry(8, 8, 330, 180);
    m_grid->setEditable(0);
    m_grid->setSelectionMode(FlexGrid::SelByRow);
    m_grid->setDataSource(m_data.get());
    const QString commands[] = {QStringLiteral("　新規登録"), QStringLiteral("　上書登録"), QStringLiteral("　　 削除")};
    for (int i = 0; i < 3; ++i)
        button(QStringLiteral("pbCommand(%1)").arg(i), commands[i], 8 + i * 112, 196, 106);
    button(QStringLiteral("pbDefault"), QStringLiteral("　初期設定呼出"), 8, 228, 160);
    button(QStringLiteral("pbClear"), QStringLiteral("　　クリア"), 176, 228, 160);

    label(QStringLiteral("lblPattern"), QStringLiteral("パターン名"), nullptr, 350, 8, 80);
    m_name = new VbTextBox(QStringLiteral("txtPattern"), this);
    m_name->setGeometry(430, 8, 300, 24);
    m_name->setMaxByteLength(50);
    m_default = new QCheckBox(QStringLiteral("既定値とする"), this);
    m_default->setObjectName(QStringLiteral("chkDefault"));
    m_default->setGeometry(740, 8, 150, 24);

    const auto fontFrame = [&](const QString& frame, const QString& caption, const QString& part, int x, QLabel*& face,
                               VbComboBox*& size) {
        auto* g = new QGroupBox(caption, this);
        g->setObjectName(frame);
        g->setGeometry(x, 40, 265, 60);
        face = new QLabel(g);
        face->setObjectName(QStringLiteral("lbl%1FontName").arg(part));
        face->setGeometry(8, 24, 120, 24);
        auto* change = new QPushButton(QStringLiteral("変更"), g);
        change->setObjectName(QStringLiteral("pb%1Font").arg(part));
        change->setGeometry(132, 22, 50, 26);
        change->setAutoDefault(false);
        size = new VbComboBox(QStringLiteral("cbo%1Font").arg(part), g, true);
        size->setGeometry(188, 22, 68, 26);
    };
    fontFrame(QStringLiteral("fraTitle"), QStringLiteral("行タイトル設定"), QStringLiteral("Title"), 350, m_titleFont,
              m_titleSize);
    fontFrame(QStringLiteral("fraBukken"), QStringLiteral("物件情報設定"), QStringLiteral("Bukken"), 625, m_bukkenFont,
              m_bukkenSize);

    label(QStringLiteral("lblFileds"), QStringLiteral("印刷項目"), nullptr, 350, 110, 70);
    m_fields = new VbComboBox(QStringLiteral("cboFields"), this, false);
    m_fields->setGeometry(420, 110, 230, 26);
    button(QStringLiteral("pbAdd"), QStringLiteral("追加"), 656, 110, 60);
    label(QStringLiteral("Label1"), QStringLiteral("余幅"), nullptr, 730, 110, 40);
    m_maxWidth = label(QStringLiteral("lblMaxWidth"), QString::number(kBudget), nullptr, 770, 110, 50);
    m_maxWidth->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label(QStringLiteral("lblMm"), QStringLiteral("mm"), nullptr, 824, 110, 30);

    m_yousi = new VbTextBox(QStringLiteral("txtYousi"), this);
    m_yousi->setGeometry(420, 146, 230, 24);
    button(QStringLiteral("cmdYousi"), QStringLiteral("用紙選択"), 656, 145, 80);
    label(QStringLiteral("lblSetFax"), QStringLiteral("Fax用紙選択"), nullptr, 350, 180, 70);
    m_fax = new VbComboBox(QStringLiteral("cmbFAX"), this, false);
    m_fax->setGeometry(420, 180, 230, 26);
    for (const QString& e : {QStringLiteral("通常送信"), QStringLiteral("商談中送信"), QStringLiteral("成約済送信"),
                             QStringLiteral("部屋止送信"), QStringLiteral("賃料変更送信")})
        m_fax->addItem(e);
    button(QStringLiteral("pbClose"), QStringLiteral("閉じる"), 800, 228, 90);

    // The twenty item rows, two blocks of ten under their headings.
    for (int block = 0; block < 2; ++block) {
        const int x = 8 + block * 445;
        const QString heads[] = {QStringLiteral("印刷項目"), QStringLiteral("項目名"), QStringLiteral("項目位置"),
                                 QStringLiteral("項目幅")};
        const int hx[] = {0, 150, 280, 350};
        for (int h = 0; h < 4; ++h)
            label(QStringLiteral("lblHead%1_%2").arg(block).arg(h), heads[h], nullptr, x + hx[h], 262, 100);
    }
    for (int i = 0; i < kRows; ++i) {
        const int x = 8 + (i / 10) * 445, y = 290 + (i % 10) * 32;
        m_item[std::size_t(i)] = new VbComboBox(QStringLiteral("cboField(%1)").arg(i), this, false);
        m_item[std::size_t(i)]->setGeometry(x, y, 145, 26);
        m_heading[std::size_t(i)] = new VbTextBox(QStringLiteral("txtName(%1)").arg(i), this);
        m_heading[std::size_t(i)]->setGeometry(x + 150, y, 125, 26);
        m_align[std::size_t(i)] = new VbTextBox(QStringLiteral("txtPosition(%1)").arg(i), this);
        m_align[std::size_t(i)]->setGeometry(x + 280, y, 65, 26);
        m_width[std::size_t(i)] = new VbTextBox(QStringLiteral("txtWidth(%1)").arg(i), this);
        m_width[std::size_t(i)]->setGeometry(x + 350, y, 40, 26);
        m_width[std::size_t(i)]->setAlignment(Qt::AlignRight);
        m_delete[std::size_t(i)] = button(QStringLiteral("pbDelete(%1)").arg(i), QStringLiteral("削除"), x + 395, y, 45);
    }
    m_position = new VbComboBox(QStringLiteral("cboPosition"), this, false);
    m_position->hide();
    m_comWidth = new VbTextBox(QStringLiteral("txtComWidth"), this);
    m_comWidth->setAlignment(Qt::AlignRight);
    m_comWidth->hide();
    m_upDown = new UpDownButtons(QStringLiteral("updComWidth"), this);
    m_upDown->hide();
    m_spin = new cSpinBox(this);
    m_spin->setSourceTextBox(m_comWidth);
    m_spin->setSourceUpDown(m_upDown);
    m_spin->setSourceTimer1(new QTimer(this));
    m_spin->setSourceTimer2(new QTimer(this));
}

void fAgentFaxSet::SetEnterOrder() {
    QList<QWidget*> order{ctl(QStringLiteral("pbClose")), m_fields, ctl(QStringLiteral("pbAdd")),
                          ctl(QStringLiteral("pbTitleFont")), m_titleSize, ctl(QStringLiteral("pbBukkenFont")),
                          m_bukkenSize};
    for (int i = 0; i < kRows; ++i)
        order << m_item[std::size_t(i)] << m_heading[std::size_t(i)] << m_align[std::size_t(i)] << m_width[std::size_t(i)];
    m_tabOrder->setTargetForm(this);
    m_tabOrder->DisableTabs();
    m_tabOrder->AddTabs(order);
    // Enter in a box of the order moves the focus to the next one (the order is built
    // once, so each box is wired once).
    for (QWidget* w : order) {
        if (auto* t = qobject_cast<VbTextBox*>(w))
            connect(t, &VbTextBox::KeyDown, this, [this, t](int& k, int& sh) { m_tabOrder->EnterFocus(t, k, sh); });
        else if (auto* c = qobject_cast<VbComboBox*>(w))
            connect(c, &VbComboBox::KeyDown, this, [this, c](int& k, int& sh) { m_tabOrder->EnterFocus(c, k, sh); });
    }
}

void fAgentFaxSet::FillFaxItemChoices(const QStringList& handedOver) {
    for (VbComboBox* c : findChildren<VbComboBox*>())
        c->setExtendedUI(true);
    m_spin->setIncrement(1);
    m_spin->setFormatNumeric(QStringLiteral("0"));
    m_spin->setMin(0);
    m_spin->setMax(655);
    m_spin->setInterval1(200);
    m_spin->setInterval2(20);
    m_spin->setValue(20);
    for (VbComboBox* size : {m_titleSize, m_bukkenSize}) {
        size->clear();
        for (const char* s : {"8", "9", "10", "10.5", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36",
                              "48", "72"})
            size->addItem(QString::fromLatin1(s));
        if (size->textBox() != nullptr)
            size->textBox()->setMaxLength(4);
    }
    m_position->clear();
    for (const QString& a : {QStringLiteral("左寄せ"), QStringLiteral("中央寄せ"), QStringLiteral("右寄せ")})
        m_position->addItem(a);
    QStringList items;
    {
        ldb::Database db;
        OpenIfNone own(db);
        items = FaxPatterns::GetOfferedFaxItems(db, qint16(m_kubun), handedOver);
    }
    m_fields->clear();
    for (const QString& item : items)
        m_fields->addItem(item);
    m_fields->setListIndex(-1);
    if (m_callForm == 0)
        for (VbComboBox* c : findChildren<VbComboBox*>())
            mWin32Api::SetComboDropHeight(c, 16, this);
    for (VbComboBox* box : m_item) {
        box->clear();
        for (const QString& item : items)
            box->addItem(item);
        box->setListIndex(-1);
    }
}

// ---- the editor ----

void fAgentFaxSet::setRowShown(int row, bool shown) {
    const auto i = std::size_t(row);
    for (QWidget* w : std::initializer_list<QWidget*>{m_item[i], m_heading[i], m_align[i], m_width[i], m_delete[i]})
        w->setVisible(shown);
}

void fAgentFaxSet::ClearFaxEditor(bool keepNumber) {
    const bool loading = m_loading;
    m_loading = true;
    m_lastRow = -2;
    m_name->clear();
    if (!keepNumber)
        m_pattern.clear();
    m_titleFont->setText(kDefaultFont);
    m_titleSize->setText(QStringLiteral("10"));
    m_bukkenFont->setText(kDefaultFont);
    m_bukkenSize->setText(QStringLiteral("8"));
    m_default->setChecked(false);
    for (int i = 0; i < kRows; ++i) {
        const auto r = std::size_t(i);
        setRowShown(i, false);
        m_item[r]->setListIndex(-1);
        m_align[r]->clear();
        m_width[r]->setText(QStringLiteral("0"));
        m_heading[r]->clear();
        m_addedHeadings[r].clear();
    }
    m_loading = loading;
}

void fAgentFaxSet::ShowFaxPattern(const std::optional<FaxPattern>& stored, bool keepNumber) {
    if (!stored)
        return;
    m_loading = true;
    if (!keepNumber || m_pattern.isEmpty())
        m_pattern = QString::number(stored->Pattern);
    m_name->setText(stored->Name);
    m_default->setChecked(stored->Default);
    m_titleFont->setText(stored->TitleFont);
    m_bukkenFont->setText(stored->BukkenFont);
    m_titleSize->setText(QString::number(numberOf(stored->TitleFontSize)));
    m_bukkenSize->setText(QString::number(numberOf(stored->BukkenFontSize)));
    const FaxPattern p = FaxPatterns::PrepareFaxPatternForEditing(*stored);
    for (int i = 0; i < std::min<int>(int(p.Items.size()), kRows); ++i) {
        const QString key = p.Items.value(i);
        const QString shown = FaxPatterns::ToShownFaxItemName(key);
        if (key.isEmpty() || shown.isEmpty())
            continue;
        const auto r = std::size_t(i);
        m_item[r]->setListIndex(m_item[r]->findText(shown));
        m_heading[r]->setText(p.Headings.value(i));
        m_align[r]->setText(p.Alignments.value(i));
        m_width[r]->setText(p.Widths.value(i));
        setRowShown(i, true);
        m_lastRow = i;
    }
    UpdateRemainingWidth();
    m_loading = false;
}

void fAgentFaxSet::UpdateRemainingWidth() {
    qint64 sum = 0;
    for (VbTextBox* w : m_width)
        sum = qint64(double(sum) + numberOf(w->text()));
    m_maxWidth->setText(QString::number(kBudget - sum));
    QPalette pal = m_maxWidth->palette();
    pal.setColor(QPalette::WindowText, sum > kBudget ? QColor(255, 0, 0) : QColor(0, 0, 0));
    m_maxWidth->setPalette(pal);
}

void fAgentFaxSet::pbAdd_Click() {
    if (m_fields->count() == 0 || m_fields->currentIndex() < 0)
        return;
    if (m_lastRow == kRows - 1) {
        MsgBox::show(QStringLiteral("これ以上追加できません。"), MsgBox::vbOKOnly, QStringLiteral("印刷項目追加数オーバー"), this);
        return;
    }
    const QString item = m_fields->currentText();
    for (int i = 0; i < kRows; ++i)
        if (!m_item[std::size_t(i)]->isHidden() && m_item[std::size_t(i)]->currentText() == item) {
            MsgBox::show(QStringLiteral("[ ") + item + QStringLiteral(" ] は既に設定されています。") +
                             QStringLiteral("追加できません。"),
                         MsgBox::vbCritical, windowTitle(), this);
            return;
        }
    int row = -1;
    for (int i = 0; i < kRows && row < 0; ++i)
        if (m_item[std::size_t(i)]->isHidden())
            row = i;
    if (row < 0)
        return;
    const auto r = std::size_t(row);
    m_loading = true;
    m_item[r]->setListIndex(m_item[r]->findText(item));
    m_align[r]->setText(QStringLiteral("左寄せ"));
    m_width[r]->setText(QStringLiteral("35"));
    m_heading[r]->setText(item);
    m_addedHeadings[r] = item;
    m_loading = false;
    setRowShown(row, true);
    UpdateRemainingWidth();
    m_lastRow = row;
    m_changed = true;
}

void fAgentFaxSet::pbDelete_Click(int row) {
    if (row < 0 || row >= kRows)
        return;
    m_loading = true;
    for (int i = row; i + 1 < kRows; ++i) {
        const auto a = std::size_t(i), b = std::size_t(i + 1);
        m_item[a]->setListIndex(m_item[b]->currentIndex());
        m_align[a]->setText(m_align[b]->text());
        m_width[a]->setText(m_width[b]->text());
        m_heading[a]->setText(m_heading[b]->text());
        m_addedHeadings[a] = m_addedHeadings[b];
    }
    const int last = m_lastRow < 0 ? 0 : m_lastRow;
    const auto l = std::size_t(last);
    setRowShown(last, false);
    m_width[l]->clear();
    m_heading[l]->clear();
    m_item[l]->setListIndex(-1);
    m_addedHeadings[l].clear();
    m_lastRow = last - 1;
    m_loading = false;
    UpdateRemainingWidth();
    m_changed = true;
}

void fAgentFaxSet::beginPositionEdit(int row) {
    if (m_editRow >= 0)
        return;
    VbTextBox* box = m_align[std::size_t(row)];
    m_editRow = row;
    m_position->setGeometry(box->x(), box->y(), box->width(), box->height());
    m_tabOrder->ReplaceTab(box, m_position);
    // The chooser takes the box's text through Qt's quiet setter (no Click): entering the
    // box is no choice, and a stored text that is none of the entries shows no entry and
    // stays in the box.
    m_position->setCurrentIndex(m_position->findText(box->text()));
    m_position->show();
    m_position->raise();
    m_position->setFocus();
    box->hide();
}

void fAgentFaxSet::endPositionEdit() {
    if (m_editRow < 0 || !m_position->isVisible())
        return;
    VbTextBox* box = m_align[std::size_t(m_editRow)];
    // Only a chosen entry replaces the box's text (its Change sets the changed flag).
    if (m_position->currentIndex() >= 0)
        box->setText(m_position->currentText());
    m_tabOrder->ReturnTab(box, m_position);
    box->show();
    m_position->hide();
    m_editRow = -1;
}

void fAgentFaxSet::beginWidthEdit(int row) {
    if (m_editRow >= 0)
        return;
    VbTextBox* box = m_width[std::size_t(row)];
    // The editor takes the box's value before it edits the row, so entering the box
    // writes nothing back into it.
    m_spin->setValue(numberOf(box->text()));
    m_editRow = row;
    m_comWidth->setGeometry(box->x(), box->y(), box->width(), box->height());
    m_upDown->setGeometry(box->x() + box->width(), box->y(), 16, box->height());
    m_tabOrder->ReplaceTab(box, m_comWidth);
    m_comWidth->show();
    m_upDown->show();
    m_comWidth->raise();
    m_upDown->raise();
    m_comWidth->setFocus();
    box->hide();
}

void fAgentFaxSet::endWidthEdit() {
    if (m_editRow < 0 || !m_comWidth->isVisible())
        return;
    VbTextBox* box = m_width[std::size_t(m_editRow)];
    m_tabOrder->ReturnTab(box, m_comWidth);
    box->show();
    m_comWidth->hide();
    m_upDown->hide();
    m_editRow = -1;
}

void fAgentFaxSet::wireEditor() {
    for (int i = 0; i < kRows; ++i) {
        const auto r = std::size_t(i);
        // Every choice (by code too) is remembered, so that picking the same item again
        // changes nothing.
        connect(m_item[r], &VbComboBox::Click, this, [this, r] {
            const QString previous = std::exchange(m_chosenItems[r], m_item[r]->currentText());
            if (m_loading)
                return;
            if (m_chosenItems[r] != previous)
                m_changed = true;
            m_heading[r]->setText(m_item[r]->currentText());
        });
        connect(m_heading[r], &VbTextBox::Change, this, [this, r] {
            mShellKt::StripForbiddenChars(m_heading[r], 0);
            if (!m_loading && m_heading[r]->text() != m_addedHeadings[r])
                m_changed = true;
        });
        connect(m_heading[r], &VbTextBox::LostFocus, this, [this, r] {
            if (m_heading[r]->text().trimmed().isEmpty())
                m_heading[r]->setText(m_item[r]->currentText());
        });
        connect(m_align[r], &VbTextBox::GotFocus, this, [this, i] { beginPositionEdit(i); });
        connect(m_align[r], &VbTextBox::Change, this, [this] { setChanged(); });
        connect(m_width[r], &VbTextBox::GotFocus, this, [this, i] { beginWidthEdit(i); });
        connect(m_width[r], &VbTextBox::Change, this, [this] { setChanged(); });
        connect(m_delete[r], &QPushButton::clicked, this, [this, i] { pbDelete_Click(i); });
    }
    connect(m_position, &VbComboBox::LostFocus, this, [this] { endPositionEdit(); });
    connect(m_position, &VbComboBox::KeyDown, this, [this](int& k, int& sh) { m_tabOrder->EnterFocus(m_position, k, sh); });
    connect(m_comWidth, &VbTextBox::KeyDown, this, [this](int& k, int& sh) { m_tabOrder->EnterFocus(m_comWidth, k, sh); });
    // The box's Change sets the changed flag when the chosen entry differs from its text.
    connect(m_position, &VbComboBox::Click, this, [this] {
        if (m_editRow >= 0 && m_position->currentIndex() >= 0)
            m_align[std::size_t(m_editRow)]->setText(m_position->currentText());
    });
    connect(m_comWidth, &VbTextBox::Change, this, [this] {
        if (m_editRow < 0)
            return;
        m_width[std::size_t(m_editRow)]->setText(m_comWidth->text());
        UpdateRemainingWidth();
    });
    connect(m_comWidth, &VbTextBox::KeyPress, this, [](int& key) {
        if (key == VbKeys::AsciiReturn)
            key = 0;
    });
    connect(m_comWidth, &VbTextBox::LostFocus, this, [this] {
        // The up-down takes no focus of its own: a click on it keeps the edit open.
        QTimer::singleShot(0, this, [this] {
            if (QApplication::focusWidget() != m_comWidth)
                endWidthEdit();
        });
    });
    connect(m_name, &VbTextBox::Change, this, [this] {
        mShellKt::StripForbiddenChars(m_name, 0);
        setChanged();
    });
    connect(m_default, &QCheckBox::toggled, this, [this] { setChanged(); });

    for (VbComboBox* size : {m_titleSize, m_bukkenSize}) {
        connect(size, &VbComboBox::Change, this, [this] { setChanged(); });
        connect(size, &VbComboBox::Click, this, [this] { setChanged(); });
        connect(size, &VbComboBox::KeyPress, this, [size](int& key) {
            if (key == VbKeys::AsciiBack)
                return;
            const QString text = size->text();
            const bool digit = key >= '0' && key <= '9';
            if ((!digit && key != '.') || text.size() >= 4 || (key == '.' && text.contains(u'.')) ||
                (digit && text.indexOf(u'.') >= 0 && text.indexOf(u'.') + 1 < text.size()))
                key = 0;
        });
        // A refused size keeps the focus in the box: the move is undone before the
        // control moved to hears of it.
        connect(size, &VbComboBox::Validate, this, [this, size](bool& cancel) {
            if (!m_closing && !ValidateFontSize(size))
                cancel = true;
        });
    }
    connect(ctl<QPushButton>(QStringLiteral("pbTitleFont")), &QPushButton::clicked, this, [this] { pbFont_Click(true); });
    connect(ctl<QPushButton>(QStringLiteral("pbBukkenFont")), &QPushButton::clicked, this, [this] { pbFont_Click(false); });
    connect(ctl<QPushButton>(QStringLiteral("pbAdd")), &QPushButton::clicked, this, [this] { pbAdd_Click(); });
    for (int i = 0; i < 3; ++i)
        connect(ctl<QPushButton>(QStringLiteral("pbCommand"), i), &QPushButton::clicked, this, [this, i] { pbCommand_Click(i); });
    connect(ctl<QPushButton>(QStringLiteral("pbDefault")), &QPushButton::clicked, this, [this] { pbDefault_Click(); });
    connect(ctl<QPushButton>(QStringLiteral("pbClear")), &QPushButton::clicked, this, [this] { pbClear_Click(); });
    connect(ctl<QPushButton>(QStringLiteral("pbClose")), &QPushButton::clicked, this, [this] { close(); });
    connect(ctl<QPushButton>(QStringLiteral("cmdYousi")), &QPushButton::clicked, this, [this] { cmdYousi_Click(); });
    connect(m_fax, &VbComboBox::Click, this, [this] {
        if (m_callForm != 1 || m_fax->currentIndex() < 0)
            return;
        const int kind = m_fax->currentIndex() + 2;
        m_yousiCall = kind;
        const QString chosen = m_chosenFiles[std::size_t(kind)];
        m_yousi->setText(chosen.isEmpty() ? m_storedPapers[std::size_t(kind)] : QFileInfo(chosen).fileName());
    });
    connect(m_grid, &FlexGrid::RowChosen, this, &fAgentFaxSet::PatternRowChosen);
}

void fAgentFaxSet::pbFont_Click(bool title) {
    QLabel* face = title ? m_titleFont : m_bukkenFont;
    QString name = face->text();
    if (dFontSet::instance().OpenDlg(name, kDefaultFont) == 0) {
        face->setText(name);
        m_changed = true;
    }
}

bool fAgentFaxSet::ValidateFontSize(VbComboBox* box) {
    const QString text = box->text().trimmed();
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok) {
        MsgBox::show(QStringLiteral("数字を入力してください。"), MsgBox::vbCritical, QStringLiteral("フォントサイズ"), this);
        return false;
    }
    if (v == 0) {
        MsgBox::show(QStringLiteral("0以上の数字を入力してください。"), MsgBox::vbCritical, QStringLiteral("フォントサイズ"), this);
        return false;
    }
    return true;
}

// ---- closing ----

void fAgentFaxSet::reject() {
    if (m_closing)
        QDialog::reject();
    else
        close();
}

void fAgentFaxSet::closeEvent(QCloseEvent* e) {
    m_closing = true;
    const auto done = qScopeGuard([this] { m_closing = false; });
    for (VbComboBox* size : {m_bukkenSize, m_titleSize})
        if (!ValidateFontSize(size)) {
            e->ignore();
            size->setFocus();
            return;
        }
    ConfirmPaperChange();
    if (!ConfirmSaveChanges()) {
        e->ignore();  // a refused save keeps the window open with its edits
        return;
    }
    WaitPointer wait;
    SysLib::SaveWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::PositionAndState);
    if (m_callForm == 0 && m_target)
        m_target->setEnabled(true);
    wait.release();
    e->accept();
    // Ends a modal run (customer mode) as a cancel; the window is deleted on close.
    QDialog::closeEvent(e);
}

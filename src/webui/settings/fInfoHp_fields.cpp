// The controls of the website basic settings window and the settings they show: each
// field helper makes its control and registers how the setting goes into it at load
// and back at OK. Value codes: C a check box 0/1, C≠0 ticked when not 0, O the option of
// the number, N the leading number of the text rounded half to even, D as N but not
// below 1, T the text.
#include "webui/settings/fInfoHp.h"

#include <QCheckBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <exception>
#include <limits>

#include "core/accounts/PasswordBox.h"
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/MapSetting.h"
#include "core/config/SysFile.h"
#include "core/input/cSpinBox.h"
#include "platform/controls/StoredLength.h"
#include "platform/controls/UpDownButtons.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/ini/SettingsReader.h"
#include "platform/os/AppEnv.h"
#include "ui/Twips.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "platform/controls/VbComboBox.h"

namespace {

using Hp = HpGeneralSettingType;

// N: the leading number of the text rounded half to even, as a 16-bit value
// (error 6 beyond it).
std::int16_t numberOf(const QString& text) {
    // The range is tested after rounding and before the cast, since converting a floating value
    // outside the 16-bit range is undefined. "2.5" gives 2, "3.5" gives 4, "32767.4" gives 32767,
    // and "32768" raises error 6.
    const double v = std::nearbyint(VbConvert::Val(text));
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
        throw VbError(6, VbError::describe(6), QStringLiteral("fInfoHp.SaveControlsToSettings"));
    return std::int16_t(v);
}
// Empty text, "0", "0.5" and "-3" become 1, so a day count is never stored as zero or below; "31"
// stays 31.
std::int16_t dayCountOf(const QString& text) {
    const std::int16_t v = numberOf(text);
    return v > 0 ? v : std::int16_t(1);
}

// The map products with which the map tab is offered.
bool mapProductChosen() {
    return MapTypeWithMapService(MapSetting.Area);
}

struct VideoSize {
    int width, height;
};
// The index here is also the index in the size list cmbYoutubeHW, so its captions and these sizes
// must keep the same order and count; the loader and saver of that list use the number 3 directly.
constexpr VideoSize kVideoSizes[] = {{420, 315}, {480, 360}, {640, 480}};

} // namespace

// Makes the controls of one tab into frames of labelled rows.
class fInfoHp::Builder {
public:
    // The builder keeps a cursor: tab() sets the page, frame() the box and its grid, and the
    // control methods add at row. A frame must therefore exist before any control, and a new tab
    // needs its own frame before its first control. The builder lives only as long as
    // buildControls, while the loaders and savers run later, so they capture control pointers and
    // fields, never the builder.
    Builder(fInfoHp& w) : w(w) {}

    // A tab page in a scroll area (the tab's widget, which carries the key).
    QWidget* tab(const QString& caption, const char* key, int r, int g, int b) {
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // The key goes on the scroll area because that is what ssSys->widget(i) returns;
        // LoadSettingsToControls uses it to remove or disable tabs without depending on their
        // position or caption.
        scroll->setProperty("key", QString::fromLatin1(key));
        page = new QWidget;
        page->setAutoFillBackground(true);
        QPalette p = page->palette();
        p.setColor(QPalette::Window, QColor(r, g, b));
        page->setPalette(p);
        pageLayout = new QGridLayout(page);
        pageLayout->setAlignment(Qt::AlignTop);
        // The placing of frames starts again at the top of the left column for the new page.
        column = 0;
        rowInColumn = 0;
        scroll->setWidget(page);
        w.ssSys->addTab(scroll, caption);
        return page;
    }
    // A new frame; second starts the page's right column.
    QGroupBox* frame(const QString& title, const QString& name = {}, bool second = false) {
        // The switch lasts until the next tab: frames added after a second one continue down the
        // right column without repeating the argument.
        if (second) {
            column = 1;
            rowInColumn = 0;
        }
        box = new QGroupBox(title, page);
        if (!name.isEmpty())
            box->setObjectName(name);
        rows = new QGridLayout(box);
        rows->setAlignment(Qt::AlignTop);
        row = 0;
        pageLayout->addWidget(box, rowInColumn++, column);
        return box;
    }
    // Makes a box with no setting behind it. Callers whose value is not a plain 0/1 field add
    // their own loader and saver. It spans columns 0 to 2, which leaves column 3 free for
    // button().
    QCheckBox* check(const QString& name, const QString& caption) {
        auto* c = new QCheckBox(caption, box);
        c->setObjectName(name);
        rows->addWidget(c, row++, 0, 1, 3);
        return c;
    }
    // C (or C≠0 with anyNonZero) over a 16-bit field.
    QCheckBox* check(const QString& name, const QString& caption, std::int16_t Hp::*field, bool anyNonZero = false) {
        QCheckBox* c = check(name, caption);
        // The two modes differ for values other than 0 and 1: a stored 5 shows unticked normally
        // and ticked with anyNonZero. As the saver writes just 0 or 1, that 5 then goes back as 0
        // or 1.
        w.m_loaders << [c, field, anyNonZero] {
            c->setChecked(anyNonZero ? HpGeneralSetting.*field != 0 : HpGeneralSetting.*field == 1);
        };
        w.m_savers << [c, field] { HpGeneralSetting.*field = c->isChecked() ? 1 : 0; };
        return c;
    }
    QList<QRadioButton*> options(const QString& base, const QStringList& captions) {
        QList<QRadioButton*> list;
        // Radio buttons with the same parent exclude each other, so every group gets a holder of
        // its own; placed straight in the frame, two groups there would act as one.
        auto* holder = new QWidget(box);
        auto* line = new QVBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < captions.size(); ++i) {
            auto* o = new QRadioButton(captions[i], holder);
            o->setObjectName(QStringLiteral("%1(%2)").arg(base).arg(i));
            line->addWidget(o);
            list << o;
        }
        rows->addWidget(holder, row++, 0, 1, 3);
        return list;
    }
    // O: the option of the stored number; at save the first selected one (none: kept).
    template <class Field>
    QList<QRadioButton*> options(const QString& base, const QStringList& captions, Field field) {
        QList<QRadioButton*> list = options(base, captions);
        // A stored number outside the list selects nothing, and the saver then writes nothing.
        // With four options and a stored 7, the 7 survives until the user picks one. The number is
        // the position in captions, so reordering the captions changes the meaning of stored
        // values.
        w.m_loaders << [list, field] {
            const int v = int(field());
            if (v >= 0 && v < list.size())
                list[v]->setChecked(true);
        };
        w.m_savers << [list, field] {
            for (int i = 0; i < list.size(); ++i)
                if (list[i]->isChecked()) {
                    field() = std::int16_t(i);
                    return;
                }
        };
        return list;
    }
    // The caption goes to column 0 of the current row and the box to columns 1 and 2; row then
    // moves on. Helpers that add something beside this box, such as button() and note(), therefore
    // use row - 1.
    VbTextBox* text(const QString& name, const QString& caption, int maxLength = 0) {
        auto* t = new VbTextBox(name, box);
        if (maxLength > 0)
            t->setMaxTypedLength(maxLength);
        label(caption);
        rows->addWidget(t, row++, 1, 1, 2);
        return t;
    }
    // T over a text field; with no length of its own the box takes what the key gives back.
    template <class Field>
    VbTextBox* text(const QString& name, const QString& caption, int maxLength, Field field) {
        // The field argument is a callable returning a reference, as made by hp() and cfg(), so
        // the same object reads the setting at load and assigns it at save.
        VbTextBox* t = text(name, caption, maxLength);
        if (maxLength <= 0)
            StoredLength::limit(t, SettingsReader::kTextBytes);
        w.m_loaders << [t, field] { t->setText(field()); };
        w.m_savers << [t, field] { field() = t->text(); };
        return t;
    }
    // A multi-line box over a text field, taking no more than the key's maxBytes give back.
    QPlainTextEdit* area(const QString& name, const QString& caption, QString Hp::*field,
                         int maxBytes = SettingsReader::kTextBytes) {
        auto* t = new QPlainTextEdit(box);
        if (maxBytes > 0)
            StoredLength::limit(t, maxBytes);
        t->setObjectName(name);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        t->setMaximumHeight(60);
        label(caption);
        rows->addWidget(t, row++, 1, 1, 2);
        // Without a field neither loader nor saver is registered; the caller fills and reads the
        // box itself, as is done for the member registration text.
        if (field) {
            w.m_loaders << [t, field] { t->setPlainText(HpGeneralSetting.*field); };
            w.m_savers << [t, field] { HpGeneralSetting.*field = t->toPlainText(); };
        }
        return t;
    }
    // N (or D with dayCount) in a box with an up-down pair; typed values beyond the range
    // stay as typed.
    VbTextBox* spin(const QString& name, const QString& upDownName, const QString& caption, int min, int max, int step,
                    int maxLength, std::int16_t Hp::*field, bool dayCount = false, int lowest = 0) {
        // Lays out one row as caption, box and up-down pair in columns 0, 1 to 2 and 3. The text
        // box holds the value: the loader writes it there and the saver reads it from there.
        VbTextBox* t = text(name, caption, maxLength);
        t->setAlignment(Qt::AlignRight);
        auto* upDown = new UpDownButtons(upDownName, box);
        rows->addWidget(upDown, row - 1, 3);
        auto* s = new cSpinBox(&w);
        s->setSourceTextBox(t);
        s->setSourceUpDown(upDown);
        s->setSourceTimer1(new QTimer(&w));
        s->setSourceTimer2(new QTimer(&w));
        s->setFormatNumeric(QStringLiteral("0"));
        s->setMin(min);
        s->setMax(max);
        s->setIncrement(step);
        // Free typing makes min and max limits for the arrows rather than for the text, so the
        // saver has to look after the lower end itself.
        s->setFreeTyping(true);
        s->setEnabled(true);
        w.m_spins << s;
        w.m_loaders << [t, field] { t->setText(QString::number(HpGeneralSetting.*field)); };
        // Only a lower bound is applied at save. For the phone page count, with lowest 5 and the
        // arrows going from 5 to 20, a typed 3 is saved as 5 while a typed 25 is saved as 25. Text
        // beyond the 16-bit range raises the error of numberOf.
        w.m_savers << [t, field, dayCount, lowest] {
            std::int16_t v = dayCount ? dayCountOf(t->text()) : numberOf(t->text());
            if (v < lowest)
                v = std::int16_t(lowest);
            HpGeneralSetting.*field = v;
        };
        return t;
    }
    // D in an editable list of the days 1 to 31 (at most four characters typed).
    QComboBox* days(const QString& name, const QString& caption, std::int16_t Hp::*field) {
        auto* c = new QComboBox(box);
        c->setObjectName(name);
        // The list is editable, so a stored count above 31 can still be shown and kept: the loader
        // sets the edit text and selects no entry, and 45 is displayed and saved as 45.
        VbComboBox::makePlainEditable(*c);
        for (int d = 1; d <= 31; ++d)
            c->addItem(QString::number(d));
        c->lineEdit()->setMaxLength(4);
        c->setMaxVisibleItems(16);
        rows->addWidget(c, row, 0);
        // This caption stands to the right of the list and is not made by label(), so lastLabel
        // still points at an earlier caption and nameLabel() must not be used for it.
        rows->addWidget(new QLabel(caption, box), row++, 1);
        w.m_loaders << [c, field] { c->setEditText(QString::number(HpGeneralSetting.*field)); };
        w.m_savers << [c, field] { HpGeneralSetting.*field = dayCountOf(c->currentText()); };
        return c;
    }
    // Registers no setting; the callers add the loader and saver that map positions to their own
    // fields.
    QComboBox* list(const QString& name, const QString& caption, const QStringList& entries) {
        auto* c = new QComboBox(box);
        c->setObjectName(name);
        c->addItems(entries);
        c->setMaxVisibleItems(16);
        label(caption);
        rows->addWidget(c, row++, 1);
        return c;
    }
    // Does not advance row, because a control normally follows on the same row. A caller that
    // wants the caption alone on its row has to raise row itself. The label is remembered for
    // nameLabel() and captionAbove(), so those must be called before the next label is made.
    QLabel* label(const QString& caption) {
        auto* l = new QLabel(caption, box);
        rows->addWidget(l, row, 0);
        lastLabel = l;
        return l;
    }
    // The caption of the control made last gets a name.
    void nameLabel(const QString& name) { lastLabel->setObjectName(name); }
    // The caption of the box made last stands on a row of its own above the box, both
    // from the frame's left edge.
    void captionAbove() {
        // With caption and box on row 5 and row at 6, the caption stays on row 5 across three
        // columns, the box moves to row 6 and row becomes 7. It must directly follow the call that
        // made the box, since it looks for the box at row - 1.
        QWidget* control = rows->itemAtPosition(row - 1, 1)->widget();
        rows->removeWidget(lastLabel);
        rows->removeWidget(control);
        rows->addWidget(lastLabel, row - 1, 0, 1, 3);
        rows->addWidget(control, row++, 0, 1, 3);
    }
    // A note right of the last row's control and its up-down pair (column 4), or at the
    // column given.
    QLabel* note(const QString& name, const QString& text, int column = 4) {
        auto* l = new QLabel(text, box);
        l->setObjectName(name);
        rows->addWidget(l, row - 1, column);
        return l;
    }
    // The controls of the last row move to the right of the row above it, from column 4
    // on (a height box with its width box beside it); the note of the pair goes to column 8.
    void joinLastRow() {
        // Used for a width made right after its height. With the height on row 3 and the width on
        // row 4, the caption goes from column 0 to 4, the box from 1 to 5 with its span of 2, and
        // the up-down pair from 3 to 7. That leaves column 8 for a note, and row drops from 5 to
        // 4.
        const int last = row - 1;
        struct Cell {
            QWidget* widget;
            int column, span;
        };
        // The cells are collected first and moved afterwards, because removing a widget shifts the
        // item indexes the first loop runs over.
        QList<Cell> cells;
        for (int i = 0; i < rows->count(); ++i) {
            int r = 0, c = 0, rs = 0, cs = 0;
            rows->getItemPosition(i, &r, &c, &rs, &cs);
            if (r == last && rows->itemAt(i)->widget())
                cells << Cell{rows->itemAt(i)->widget(), c, cs};
        }
        for (const Cell& cell : std::as_const(cells)) {
            rows->removeWidget(cell.widget);
            rows->addWidget(cell.widget, last - 1, 4 + cell.column, 1, cell.span);
        }
        // The emptied row is given back, so row - 1 is again the row holding both boxes and a
        // following note lands beside them.
        --row;
    }
    // Goes to column 3 of the row made last, beside a text box or check box. After spin() that
    // column is already taken by the up-down pair.
    QPushButton* button(const QString& name, const QString& caption) {
        auto* p = new QPushButton(caption, box);
        p->setObjectName(name);
        rows->addWidget(p, row - 1, 3);
        return p;
    }

    fInfoHp& w;
    QWidget* page = nullptr;
    QGridLayout* pageLayout = nullptr;
    QGroupBox* box = nullptr;
    QGridLayout* rows = nullptr;
    QLabel* lastLabel = nullptr;
    // row is the next free row inside the current frame; column and rowInColumn give the next
    // frame's place on the page.
    int row = 0, column = 0, rowInColumn = 0;
};

namespace {

// A field of HpGeneralSetting or ConfigSetting as a callable giving the reference.
template <class T>
auto hp(T Hp::*field) {
    // The explicit T& return type is what makes saving work: with a deduced type the lambda would
    // return a copy and field() = value would not reach the setting.
    return [field]() -> T& { return HpGeneralSetting.*field; };
}
template <class T>
auto cfg(T ConfigSettingType::*field) {
    return [field]() -> T& { return ConfigSetting.*field; };
}

} // namespace

// Builds the tabs from left to right and registers loaders and savers on the way. The order
// counts: a loader that reads another control must be registered after that control's own loader,
// and buildDisplayTab looks up check boxes made earlier here.
void fInfoHp::buildControls() {
    Builder b(*this);
    const QString day = QStringLiteral("日分");

    // ---- 全般
    b.tab(QStringLiteral("　全般　"), "STANDARD", 255, 207, 185);
    b.frame(QStringLiteral("パソコン向け"));
    b.check(QStringLiteral("chkEnsenList"), QStringLiteral("沿線・地域リンクを作成する"), &Hp::EnsenList);
    b.check(QStringLiteral("chkAreaList"), QStringLiteral("エリア別物件一覧を作成する"), &Hp::AreaList);
    b.check(QStringLiteral("chkSearchList"), QStringLiteral("検索条件別物件一覧を作成する"), &Hp::SearchList);
    QCheckBox* newHp = b.check(QStringLiteral("ChkNewHp"), QStringLiteral("新着物件一覧表を作成する"), &Hp::NewUpFlg);
    b.days(QStringLiteral("CobLimit"), day, &Hp::NewUpDate);
    QCheckBox* newHpToku = b.check(QStringLiteral("ChkNewHpToku"), QStringLiteral("特選の新着物件一覧表を作成する"), &Hp::NewUpFlgToku);
    QCheckBox* payChange = b.check(QStringLiteral("chkPayChange"), QStringLiteral("賃料変更一覧表を作成する"), &Hp::PayChangeFlg);
    b.days(QStringLiteral("cmbPayChangeDays"), day, &Hp::PayChangeListing);
    QCheckBox* payChangeToku =
        b.check(QStringLiteral("chkPayChangeToku"), QStringLiteral("特選の賃料変更一覧表を作成する"), &Hp::PayChangeFlgToku);
    // Registered after the loaders of the four boxes, so isChecked() already gives the stored
    // state. A featured list can be chosen only while its main list is ticked.
    m_loaders << [newHp, newHpToku, payChange, payChangeToku] {
        newHpToku->setEnabled(newHp->isChecked());
        payChangeToku->setEnabled(payChange->isChecked());
    };
    b.check(QStringLiteral("chkTouPage"), QStringLiteral("棟ページを作成する"), &Hp::MakeTouPage);
    b.check(QStringLiteral("chkKaiinAdd"), QStringLiteral("会員物件を含める"), &Hp::ToukaiinAdd);
    b.frame(QStringLiteral("携帯電話向け"));
    b.check(QStringLiteral("chkPh"), QStringLiteral("携帯電話用ホームページを作成する"), &Hp::Cellular);
    b.frame(QStringLiteral("Flash画像出力"));
    b.check(QStringLiteral("chkAplFlash"), QStringLiteral("Flash画像出力機能を使用する"), &Hp::UseFlashPage);
    b.frame(QStringLiteral("使用するデザイン"));
    // Uses the helper without a field because the saving rule differs: the saver stores 0 for the
    // first option and 1 in every other case, so 1 also when neither is selected.
    const QList<QRadioButton*> design = b.options(
        QStringLiteral("OpDesign"), {QStringLiteral("既存の設定を使用して出力する"), QStringLiteral("自由編集テンプレートを使用して出力する")});
    m_loaders << [design] {
        if (HpGeneralSetting.Design >= 0 && HpGeneralSetting.Design < 2)
            design[HpGeneralSetting.Design]->setChecked(true);
    };
    m_savers << [design] { HpGeneralSetting.Design = design[0]->isChecked() ? 0 : 1; };
    b.frame(QStringLiteral("その他設定"));
    QCheckBox* compInfo = b.check(QStringLiteral("ChkCompInfo"), QStringLiteral("会社情報を表示する"));
    QCheckBox* companyAdd = b.check(QStringLiteral("ChkCompanyAdd"), QStringLiteral("免許、団体非表示"));
    // One number covers two boxes: 0 for none, 1 for company information, 2 for company
    // information with licences and associations hidden. The second box is available only when 2
    // is stored.
    m_loaders << [compInfo, companyAdd] {
        compInfo->setChecked(HpGeneralSetting.CompanyOn > 0);
        companyAdd->setEnabled(HpGeneralSetting.CompanyOn == 2);
        companyAdd->setChecked(HpGeneralSetting.CompanyOn == 2);
    };
    // The sum of the two ticks gives the stored number back: the first box alone gives 1, both
    // give 2.
    m_savers << [compInfo, companyAdd] {
        HpGeneralSetting.CompanyOn = std::int16_t((compInfo->isChecked() ? 1 : 0) + (companyAdd->isChecked() ? 1 : 0));
    };
    b.check(QStringLiteral("chkTrainAppear"), QStringLiteral("交通項目に沿線名を表示させる"), &Hp::DescriptionTrain, true);

    b.frame(QStringLiteral("FTPクライアント設定"), {}, true);
    // From the top: the other client's option with its four commands, then the FFFTP
    // option with its fields (one group keeps the two options exclusive).
    const QList<QRadioButton*> clients =
        b.options(QStringLiteral("optUseFtpClient"), {QStringLiteral("FFFTPを使用する"), QStringLiteral("他のFTPクライアントを使用する")},
                  cfg(&ConfigSettingType::UseFtpClient));
    // The holder is kept by pointer because the two options are moved out of it one at a time
    // before it is deleted.
    QWidget* clientHolder = clients[0]->parentWidget();
    auto* clientGroup = new QButtonGroup(b.box);
    // Changing the parent takes the option out of the holder, and the button group then keeps the
    // pair exclusive within the frame. Options stay numbered by their place in clients, 0 for
    // FFFTP and 1 for the other client, although 1 is shown first.
    const auto placeClient = [&](QRadioButton* option) {
        option->setParent(b.box);
        clientGroup->addButton(option);
        b.rows->addWidget(option, b.row++, 0, 1, 3);
    };
    placeClient(clients[1]);
    // Each command's caption with its " 参照" at the right, and the box below them.
    const auto command = [&](int box, const QString& caption, QString ConfigSettingType::*field) {
        QLabel* label = b.label(caption);
        label->setObjectName(QStringLiteral("labHp(%1)").arg(kFtpCommandCaptions[box]));
        // label() placed the caption in column 0 alone; it is removed and added again over three
        // columns. With row at 4, caption and 参照 button share row 4, the box takes row 5 across
        // four columns, and row ends at 6.
        b.rows->removeWidget(label);
        b.rows->addWidget(label, b.row++, 0, 1, 3);
        // The button number is one above the command's, as pbSansyo(0) belongs to the FFFTP path
        // further down.
        b.button(QStringLiteral("pbSansyo(%1)").arg(box + 1), QStringLiteral(" 参照"));
        auto* t = new VbTextBox(QStringLiteral("txtOuterFtpCmd(%1)").arg(box), b.box);
        t->setMaxTypedLength(255);
        b.rows->addWidget(t, b.row++, 0, 1, 4);
        const auto value = cfg(field);
        m_loaders << [t, value] { t->setText(value()); };
        m_savers << [t, value] { value() = t->text(); };
    };
    // The first argument is the command's fixed number, which names its controls and picks its
    // caption number, and not its place on the page: command 3 is shown before command 2.
    command(0, QStringLiteral("「ホームページ」出力用FTPｸﾗｲｱﾝﾄ起動ｺﾏﾝﾄﾞ"), &ConfigSettingType::OuterFtpCmdHp);
    command(1, QStringLiteral("「HPソート表示」出力用FTPｸﾗｲｱﾝﾄ起動ｺﾏﾝﾄﾞ"), &ConfigSettingType::OuterFtpCmdDadivu);
    command(3, QStringLiteral("「問い合わせﾌｫｰﾑ」出力用FTPｸﾗｲｱﾝﾄ起動ｺﾏﾝﾄﾞ"), &ConfigSettingType::OuterFtpCmdMailForm);
    command(2, QStringLiteral("「Flash画像出力」出力用FTPｸﾗｲｱﾝﾄ起動ｺﾏﾝﾄﾞ"), &ConfigSettingType::OuterFtpCmdFlash);
    placeClient(clients[0]);
    b.button(QStringLiteral("pbSansyo(0)"), QStringLiteral(" 参照"));
    b.rows->removeWidget(clientHolder);
    // Must come after both options have been given the frame as parent. Deleting the holder
    // earlier would destroy them with it, while the loader and saver of the setting still hold
    // their pointers.
    delete clientHolder;
    b.text(QStringLiteral("txtFFFTP"), QStringLiteral("FFFTP実行ファイルの指定"), 0, cfg(&ConfigSettingType::FilePath));
    b.nameLabel(QStringLiteral("labFtp(0)"));
    // The field is an ordinary text setting that goes in and back as typed; showStars is applied
    // to the box on top of that.
    PasswordBox::showStars(
        b.text(QStringLiteral("txtCommandLine"), QStringLiteral("マスターパスワード"), 50, cfg(&ConfigSettingType::CommandLine)));
    b.nameLabel(QStringLiteral("labFtp(1)"));
    // FFFTP is not started: its path and master password stay as stored for the files.
    QLabel* builtIn = b.label(QStringLiteral("「FFFTPを使用する」では、本システムのアップロード機能で送信します（接続先はHP出力画面の"
                                             "「オプション」－「FTPホスト設定」）。FFFTPの実行ファイルとマスターパスワードは使用しません。"));
    builtIn->setObjectName(QStringLiteral("lblBuiltInUpload"));
    builtIn->setWordWrap(true);
    b.rows->removeWidget(builtIn);
    b.rows->addWidget(builtIn, b.row++, 0, 1, 4);
    b.frame(QStringLiteral("お問い合わせリンク"));
    // Two rows: "有り", "無し", "両方", then "希望条件登録フォームにリンク".
    const QList<QRadioButton*> links =
        b.options(QStringLiteral("OpToiawase"),
                  {QStringLiteral("有り"), QStringLiteral("無し"), QStringLiteral("希望条件登録フォームにリンク"), QStringLiteral("両方")},
                  hp(&Hp::Toiawase));
    // The options were placed in list order; taking them out of the layout and adding them again
    // changes where they stand. The stored number still comes from the list position, so 3 means
    // 両方 although it is shown third.
    auto* linkRows = static_cast<QVBoxLayout*>(links[0]->parentWidget()->layout());
    for (QRadioButton* o : links)
        linkRows->removeWidget(o);
    auto* firstRow = new QHBoxLayout;
    for (int i : {0, 1, 3})
        firstRow->addWidget(links[i]);
    firstRow->addStretch();
    linkRows->addLayout(firstRow);
    linkRows->addWidget(links[2]);
    b.check(QStringLiteral("chkEncode"), QStringLiteral("メールアドレスをエンコード化する"), &Hp::EncodeEmail);
    b.check(QStringLiteral("chkToiawaseForm"), QStringLiteral("問合せフォームを使用する"), &Hp::ToiawaseForm);
    b.button(QStringLiteral("pbMailFormSetting"), QStringLiteral("設定"));
    frNameChange[0] = b.frame(QStringLiteral("項目名称"), QStringLiteral("frNameChange(0)"));
    b.text(QStringLiteral("TxTokuName"), QStringLiteral("特選項目名"), 0, hp(&Hp::TokuName));
    b.text(QStringLiteral("txtSrchName"), QStringLiteral("検索条件項目名"), 0, hp(&Hp::SearchName));
    b.text(QStringLiteral("TxAreaName"), QStringLiteral("エリア別一覧項目名"), 0, hp(&Hp::AreaName));
    b.text(QStringLiteral("txtSrchGrName"), QStringLiteral("検索条件グループ名称"), 0, hp(&Hp::SrchGrName));
    frNameChange[1] = b.frame(QStringLiteral("ID名称設定"), QStringLiteral("frNameChange(1)"));
    const QStringList idCaptions{QStringLiteral("新着一覧ID"), QStringLiteral("賃料変更一覧ID"), QStringLiteral("特選一覧ID")};
    QString Hp::*const idFields[] = {&Hp::NewID, &Hp::PriceChangeID, &Hp::TokuID};
    // Every ID gets two rows: the caption and box, then a verdict label under the box. The
    // verdicts are named labHp(100) to labHp(102).
    for (int i = 0; i < 3; ++i) {
        txtIDSetting[std::size_t(i)] = b.text(QStringLiteral("txtIDSetting(%1)").arg(i), idCaptions[i], 50, hp(idFields[i]));
        // The pale yellow of the window's inputs.
        VbControl::setBackColor(txtIDSetting[std::size_t(i)], VbControl::bgr(255, 255, 192));
        labIdVerdict[std::size_t(i)] = new QLabel(QStringLiteral("◯◯◯"), b.box);
        labIdVerdict[std::size_t(i)]->setObjectName(QStringLiteral("labHp(%1)").arg(100 + i));
        labIdVerdict[std::size_t(i)]->setStyleSheet(QStringLiteral("color: red;"));
        b.rows->addWidget(labIdVerdict[std::size_t(i)], b.row++, 1, 1, 2);
    }
    // Hidden at build although its boxes are registered like others, so the IDs are loaded and go
    // back at OK even if the frame is never shown.
    frNameChange[1]->hide();
    btnIdSetting = new QPushButton(QStringLiteral(" ID設定"), b.page);
    btnIdSetting->setObjectName(QStringLiteral("btnIdSetting"));
    // Placed on the page and not in a frame, using the frames' own counter, so it stands below the
    // last frame of the right column and the next frame there would go below it.
    b.pageLayout->addWidget(btnIdSetting, b.rowInColumn++, 1);

    // ---- アイコン設定
    b.tab(QStringLiteral("　アイコン設定　"), "", 255, 239, 202);
    // A mark's pictures: the two built-in ones (beside options 0 and 1) and its own one.
    const auto pictureBox = [&](const QString& name, const QString& shows = {}) {
        // The picture sits in a fixed 40 by 40 box, and without a file name the box is left empty.
        // The widget gets the current frame as parent, but the caller has to add it to a layout.
        auto* l = new QLabel(b.box);
        l->setObjectName(name);
        l->setFixedSize(40, 40);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        if (!shows.isEmpty())
            l->setPixmap(QPixmap(AppEnv::appPath(QStringLiteral("Html/option/") + shows)));
        return l;
    };
    const auto iconMark = [&](const QString& options, const char* base, int first, int second, const QString& own,
                              const QString& text, int maxLength) {
        // This form of options() registers nothing, and neither does the text box below, so
        // iconMark makes controls without tying them to a setting. For "movie" the two built-in
        // pictures are movie1.gif and movie2.gif, standing for options 0 and 1; the third picture
        // goes with その他.
        b.options(options, {QString(), QString(), QStringLiteral("その他")});
        auto* pictures = new QHBoxLayout;
        pictures->addWidget(pictureBox(QStringLiteral("Image1(%1)").arg(first), QLatin1String(base) + QStringLiteral("1.gif")));
        pictures->addWidget(pictureBox(QStringLiteral("Image1(%1)").arg(second), QLatin1String(base) + QStringLiteral("2.gif")));
        pictures->addWidget(pictureBox(own));
        pictures->addStretch();
        b.rows->addLayout(pictures, b.row++, 0, 1, 3);
        b.text(text, QStringLiteral("説明文"), maxLength)->setImeMode(4);
    };
    b.frame(QStringLiteral("新築アイコン設定"));
    const QList<QRadioButton*> shinchiku = b.options(
        QStringLiteral("opShinchiku"), {QStringLiteral("特選のチェックで新築アイコンを表示する"),
                                        QStringLiteral("築年数1年未満の物件で新築アイコンを表示する"), QStringLiteral("表示しない")});
    m_loaders << [shinchiku] {
        // Only 1 and 2 are taken over; any other stored number selects the first option. One
        // option is therefore always selected after loading, and an out-of-range number is
        // replaced by a valid one at OK.
        const int v = HpGeneralSetting.ShinchikuIcon;
        shinchiku[(v == 1 || v == 2) ? v : 0]->setChecked(true);
    };
    m_savers << [shinchiku] {
        for (int i = 0; i < 3; ++i)
            if (shinchiku[i]->isChecked())
                HpGeneralSetting.ShinchikuIcon = std::int16_t(i);
    };
    VbTextBox* newText = b.text(QStringLiteral("txtShinchiku"), QStringLiteral("築1年未満の築年数表示文言"), 25);
    // An empty text is replaced by 新築 both here and at save, so the box does not open empty and no
    // empty text is stored.
    m_loaders << [newText] {
        newText->setText(HpGeneralSetting.Shinchiku.isEmpty() ? QStringLiteral("新築") : HpGeneralSetting.Shinchiku);
    };
    m_savers << [newText] { HpGeneralSetting.Shinchiku = newText->text().isEmpty() ? QStringLiteral("新築") : newText->text(); };
    b.label(QStringLiteral("新築アイコン"));
    // The picture shares the row of the caption made just before; row moves on afterwards, which
    // puts the folder button of the next line beside the picture.
    b.rows->addWidget(pictureBox(QStringLiteral("imgShinchiku")), b.row++, 1);
    b.button(QStringLiteral("pbOpenShinChiku"), QString())->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    b.frame(QStringLiteral("GoogleMapアイコン"));
    b.label(QStringLiteral("物件情報"));
    b.rows->addWidget(pictureBox(QStringLiteral("ImgPoint")), b.row++, 1);
    b.button(QStringLiteral("pbOpen"), QString())->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    b.text(QStringLiteral("txtBukkenDescription"), QStringLiteral("説明文"), 30)->setImeMode(4);
    b.label(QStringLiteral("32 × 32 推奨"));
    // label() leaves row where it is, so it is raised by hand after this caption without a
    // control.
    ++b.row;
    b.frame(QStringLiteral("動画アイコン設定"));
    iconMark(QStringLiteral("opMovie"), "movie", 5, 6, QStringLiteral("ImgMovie"), QStringLiteral("TxMovie"), 10);
    b.frame(QStringLiteral("会員用画像アイコン設定"));
    iconMark(QStringLiteral("opMember"), "key", 8, 9, QStringLiteral("ImgMember"), QStringLiteral("txtMember"), 10);
    b.frame(QStringLiteral("写真アイコン設定"), {}, true);
    iconMark(QStringLiteral("opCamera"), "c", 3, 4, QStringLiteral("ImgPhoto"), QStringLiteral("TxPhoto"), 10);
    b.spin(QStringLiteral("txtPicCount"), QStringLiteral("UpDown1"), QStringLiteral("駅別一覧に表示する写真数"), 1, 5, 1, 2,
           &Hp::PicCount);
    b.frame(QStringLiteral("間取アイコン設定"));
    iconMark(QStringLiteral("opMadori"), "madori", 0, 1, QStringLiteral("ImgMadori"), QStringLiteral("TxMadori"), 10);
    b.spin(QStringLiteral("txtMadoriCount"), QStringLiteral("UpDown4"), QStringLiteral("駅別一覧に表示する間取数"), 1, 4, 1, 2,
           &Hp::MadoriCount);
    b.frame(QStringLiteral("賃料変更アイコン設定"));
    iconMark(QStringLiteral("opPayChange"), "pay-change", 2, 7, QStringLiteral("ImgPayChange"), QStringLiteral("txtPayChange"), 30);
    b.check(QStringLiteral("chkAppearPay"), QStringLiteral("賃料の変更表記を行う"), &Hp::PayAppear);
    b.label(QStringLiteral("表記例）"));
    auto* payExample = new QLabel(QStringLiteral("2010/01/01 『値下げ！』"), b.box);
    payExample->setObjectName(QStringLiteral("lblPay"));
    b.rows->addWidget(payExample, b.row++, 1, 1, 2);
    b.check(QStringLiteral("chkAppearPayBr"), QStringLiteral("駅別一覧で賃料変更一覧アイコンを表示後改行する"), &Hp::PayAppearBr);
    // The day count rule applies here: an empty or zero entry is saved as 1, while the arrows go
    // up to 365.
    b.spin(QStringLiteral("txtPayChangePicture"), QStringLiteral("UpDown2"), QStringLiteral("賃料変更アイコンを表示する日数"), 1, 365,
           1, 3, &Hp::PayChangeDates, true);

    // ---- エリア設定, 駅・地区設定
    QWidget* areaPage = b.tab(QStringLiteral("　エリア設定　"), "AREA", 210, 255, 255);
    QWidget* stationPage = b.tab(QStringLiteral("　駅・地区設定　"), "AREA_SET", 202, 255, 228);
    buildAreaTabs(areaPage, stationPage);

    // ---- HP表示設定
    b.tab(QStringLiteral("　HP表示設定　"), "HP_APPEAR", 232, 232, 255);
    b.frame(QStringLiteral("一覧ファイル"));
    // These two boxes are made here so that their settings are registered in the usual way;
    // buildDisplayTab then moves both to its own panel and hides this frame. They must be made
    // before that call.
    b.check(QStringLiteral("chkNoMake"), QStringLiteral("HP非表示の一覧ファイルを作成しない"), &Hp::ListNoMake);
    b.check(QStringLiteral("chkKiboEnsenMake"), QStringLiteral("非表示の沿線、駅を希望条件ページに含めない"), &Hp::KiboEnsenSynchronization);
    buildDisplayTab(b.page, b.pageLayout);

    // ---- 各種設定
    b.tab(QStringLiteral("　各種設定　"), "SEO", 230, 230, 230);
    b.frame(QStringLiteral("ページ設定"));
    b.area(QStringLiteral("TxHpTitle"), QStringLiteral("ホームページタイトル"), &Hp::Title);
    b.nameLabel(QStringLiteral("labHp(28)"));
    b.area(QStringLiteral("TxKeyWords"), QStringLiteral("検索キーワード"), &Hp::KeyWord);
    b.nameLabel(QStringLiteral("labHp(29)"));
    b.area(QStringLiteral("txtGoogleAnalytics"), QStringLiteral("GoogleAnalyticsトラッキングコード"), &Hp::GoogleAnalyticsTracking,
           SettingsReader::kLongTextBytes);
    b.nameLabel(QStringLiteral("labHp(38)"));
    b.check(QStringLiteral("chkAD"), QStringLiteral("更新日、次回更新日を西暦表示にする"), &Hp::DateAD);
    b.check(QStringLiteral("chkRealStation"),
            QStringLiteral("駅別一覧に表示する物件の沿線・駅1情報が、開いている駅別一覧の沿線・駅と異なっていても自動置き換えを行わない"),
            &Hp::RealStation);
    b.check(QStringLiteral("chkTopPageLink"), QStringLiteral("トップページへのリンクを表示しない"), &Hp::TopPageLink);
    QCheckBox* videoUse = b.check(QStringLiteral("chkYoutube(0)"), QStringLiteral("物件詳細にYoutube動画を表示する"), &Hp::YoutubeUse);
    QCheckBox* videoRel = b.check(QStringLiteral("chkYoutube(1)"), QStringLiteral("動画が終わったら関連動画を表示する"), &Hp::YoutubeRel);
    QComboBox* video =
        b.list(QStringLiteral("cmbYoutubeHW"), QStringLiteral("動画のサイズ"),
               {QStringLiteral("420×315"), QStringLiteral("480×360"), QStringLiteral("640×480")});
    b.nameLabel(QStringLiteral("labHp(73)"));
    {
        // The video options stand on a block of their own, placed by ArrangeYoutubeOptions;
        // the related-video box, the size caption and the size list share one line.
        auto* block = new QWidget(b.box);
        block->setObjectName(QStringLiteral("videoBlock"));
        // Taken from lastLabel right after list() made it; one more label in between would put the
        // wrong caption on the block.
        QLabel* sizeCaption = b.lastLabel;
        // The four controls leave the frame's grid and become children of the block, where they
        // are placed by coordinates. Their loaders and savers hold the pointers and are not
        // affected by the move.
        for (QWidget* w : std::initializer_list<QWidget*>{videoUse, videoRel, sizeCaption, video}) {
            b.rows->removeWidget(w);
            w->setParent(block);
        }
        const int captionLeft = videoRel->sizeHint().width() + 12;
        videoUse->move(0, 0);
        videoRel->move(0, 0);
        sizeCaption->move(captionLeft, 0);
        video->move(captionLeft + sizeCaption->sizeHint().width() + 6, 0);
        for (QWidget* w : std::initializer_list<QWidget*>{videoUse, videoRel, sizeCaption, video})
            w->resize(w->sizeHint());
        // The block has no layout to work out its size, so the space is reserved by hand: as wide
        // as the right edge of the size list, and high enough for that list moved down by 250
        // twips.
        block->setMinimumSize(video->x() + video->sizeHint().width(),
                              (600 - 350) / TwipsPerPixel + video->sizeHint().height());
        b.rows->addWidget(block, b.row++, 0, 1, 3);
    }
    // The entry for a size of its own is removed first, so a repeated load does not pile up
    // entries. A stored 480 by 360 selects entry 1; a stored 800 by 450 matches none and is added
    // as a fourth entry.
    m_loaders << [video] {
        while (video->count() > 3)
            video->removeItem(3);
        for (int i = 0; i < 3; ++i)
            if (kVideoSizes[i].width == HpGeneralSetting.YoutubeWidth && kVideoSizes[i].height == HpGeneralSetting.YoutubeHeight) {
                video->setCurrentIndex(i);
                return;
            }
        video->addItem(QStringLiteral("%1×%2").arg(HpGeneralSetting.YoutubeWidth).arg(HpGeneralSetting.YoutubeHeight));
        video->setCurrentIndex(3);
    };
    m_savers << [video] {
        const int i = video->currentIndex();
        // The added fourth entry writes nothing, so a size outside the three fixed ones stays as
        // stored until the user picks another.
        if (i >= 0 && i < 3) {
            HpGeneralSetting.YoutubeWidth = kVideoSizes[i].width;
            HpGeneralSetting.YoutubeHeight = kVideoSizes[i].height;
        }
    };
    QCheckBox* meyasu = b.check(QStringLiteral("chkMeyasuLink"), QStringLiteral("めやす賃料説明リンクを表示する"));
    m_loaders << [meyasu] { meyasu->setChecked(HpGeneralSetting.AppearMeyasu == 1); };
    m_savers << [meyasu] { HpGeneralSetting.AppearMeyasu = meyasu->isChecked() ? 1 : 0; };
    b.text(QStringLiteral("txtAppearMeyasu"), QStringLiteral("めやす賃料説明の表示名称"), 50, hp(&Hp::TxtAppearMeyasu));
    b.text(QStringLiteral("txtMeyasuLink"), QStringLiteral("めやす賃料説明リンクアドレス"), 50, hp(&Hp::MeyasuLink));
    b.frame(QStringLiteral("携帯電話用ホームページ設定"), {}, true);
    b.text(QStringLiteral("TxPhTitle(0)"), QStringLiteral("携帯用Topページコメント"), 0, hp(&Hp::PhTopComents1));
    b.text(QStringLiteral("TxPhTitle(1)"), QString(), 0, hp(&Hp::PhTopComents2));
    // The last argument is the lowest value saved: a typed 3 becomes 5. The picture size below has
    // the same rule with 200.
    b.spin(QStringLiteral("txPhPageCutCnt"), QStringLiteral("PhPageCutUpDw"), QStringLiteral("駅別一覧表示物件数"), 5, 20, 1, 2,
           &Hp::PhPageCut, false, 5);
    b.spin(QStringLiteral("txtPhPictureSize"), QStringLiteral("UpDown3"), QStringLiteral("携帯画像最大サイズ"), 200, 480, 10, 3,
           &Hp::ConvMax, false, 200);
    b.text(QStringLiteral("txtPhLink"), QStringLiteral("携帯用Topページへのリンク"), 100, hp(&Hp::PhTop));
    b.button(QStringLiteral("pbLinkClear"), QStringLiteral("クリア"));
    QCheckBox* phSyousai = b.check(QStringLiteral("chkPhSyousai"), QStringLiteral("携帯ページに会員物件ページを作成しない"));
    // The setting is text, so its leading number is compared: "1" ticks the box, while "0" and an
    // empty text do not. The saver writes the texts "1" or "0".
    m_loaders << [phSyousai] { phSyousai->setChecked(VbConvert::Val(HpGeneralSetting.PhDescriptionPageMake) == 1); };
    m_savers << [phSyousai] { HpGeneralSetting.PhDescriptionPageMake = phSyousai->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    b.check(QStringLiteral("chkMobileAddTag"), QStringLiteral("携帯ページにタグを挿入する"), &Hp::MobileAddTag);
    b.button(QStringLiteral("pbMobileAddTag"), QStringLiteral("携帯用挿入タグ"));

    // ---- 会員設定
    b.tab(QStringLiteral("　会員設定　"), "MEM", 255, 255, 217);
    b.frame(QStringLiteral("オプション"));
    b.check(QStringLiteral("ChkOption(0)"), QStringLiteral("会員専用ページを作成する"), &Hp::AttestMode);
    QCheckBox* regStr = b.check(QStringLiteral("ChkOption(1)"), QStringLiteral("HPに会員登録の文章を表示する"), &Hp::RegStrMode);
    b.check(QStringLiteral("ChkOption(2)"), QStringLiteral("会員用ページには会員用物件のみ表示"), &Hp::KaiinOnly);
    b.frame(QStringLiteral("会員登録文章"));
    // Ten lines, each a key of its own: no eleventh line, none longer than a key gives back.
    QPlainTextEdit* member = b.area(QStringLiteral("txHp"), QString(), nullptr, 0);
    // Lifts the height limit of 60 pixels that area() sets, since this box has to show ten lines.
    member->setMaximumHeight(QWIDGETSIZE_MAX);
    StoredLength::limitLines(member, 10, SettingsReader::kTextBytes);
    m_loaders << [member, regStr] {
        QString all;
        // A line break follows every line, the tenth too. Splitting the text again at save thus
        // gives eleven parts with an empty last one, which is dropped.
        for (int i = 0; i < 10; ++i)
            all += ConfigSetting.MemberText[std::size_t(i)] + u'\n';
        member->setPlainText(all);
        // Follows the registration text option, whose own loader was registered earlier and has
        // run by now.
        member->setEnabled(regStr->isChecked());
    };
    m_savers << [member] {
        // Ten lines; the text after the tenth line break is dropped.
        const QStringList lines = member->toPlainText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
        // Missing lines are stored as empty, so a shortened text does not leave old lines behind
        // in the later keys.
        for (int i = 0; i < 10; ++i)
            ConfigSetting.MemberText[std::size_t(i)] = i < lines.size() ? lines[i] : QString();
    };

    // ---- カスタマイズ (its naming is a part of its own; shown only with MakeChange)
    b.tab(QStringLiteral("　カスタマイズ　"), "CUSTOM", 255, 225, 176);
    b.frame(QStringLiteral("◆◆　変換ファイル　◆◆"));
    for (int i = 0; i < 5; ++i) {
        // The caption number is a full-width digit counted up from １, so i = 0 gives ファイル１ and i =
        // 4 gives ファイル５.
        VbTextBox* path = b.text(QStringLiteral("txtChangePath(%1)").arg(i), QStringLiteral("ファイル%1").arg(QChar(u'１' + i)));
        b.button(QStringLiteral("pbFilChange(%1)").arg(i), QStringLiteral(" 参照"));
        m_loaders << [this, path, i] {
            path->setText(HpGeneralSetting.ChangePage[std::size_t(i)]);
            // Called after the text is set, with the number of the path it is to mark.
            MarkChangePath(i);
        };
        m_savers << [path, i] { HpGeneralSetting.ChangePage[std::size_t(i)] = path->text(); };
    }
    b.frame(QStringLiteral("◆◆　変換後　◆◆"));
    // Each option on one line with its box: the prefix box followed by "を付けて保存",
    // the name box by its note.
    const QString namingCaptions[] = {QStringLiteral("ファイルの前に"), QStringLiteral("フォルダを作成してその中に保存"),
                                      QStringLiteral("指定のファイル名にして保存")};
    const QString namingBoxes[] = {QStringLiteral("txtAddText"), QStringLiteral("txtSaveFolder"), QStringLiteral("txtRequestName")};
    const QString namingAfter[] = {QStringLiteral("を付けて保存"), QString(), QStringLiteral("※　拡張子不要")};
    QList<QRadioButton*> naming;
    std::array<VbTextBox*, 3> namingText{};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(namingCaptions[i], b.box);
        option->setObjectName(QStringLiteral("OpSelect(%1)").arg(i));
        auto* box = new VbTextBox(namingBoxes[i], b.box);
        box->setMaxTypedLength(10);
        // Option, box and note share one row, so row is raised once at the end of the pass instead
        // of in each addWidget call.
        b.rows->addWidget(option, b.row, 0);
        b.rows->addWidget(box, b.row, 1);
        if (!namingAfter[i].isEmpty())
            b.rows->addWidget(new QLabel(namingAfter[i], b.box), b.row, 2);
        ++b.row;
        naming << option;
        namingText[i] = box;
    }
    namingText[0]->setImeMode(2);
    m_loaders << [naming, namingText] {
        // MakeMode counts from 1 and the lists from 0. A number outside 1 to 3 is shown as 1, and
        // the saver then stores 1.
        const int mode = HpGeneralSetting.MakeMode >= 1 && HpGeneralSetting.MakeMode <= 3 ? HpGeneralSetting.MakeMode : 1;
        naming[mode - 1]->setChecked(true);
        // The one stored text belongs to the box of the stored mode. The other empty boxes get
        // their defaults: with mode 2 and the text "web", the boxes show "c-", "web" and "change".
        // An empty stored text gets the default of its own mode too.
        namingText[std::size_t(mode - 1)]->setText(HpGeneralSetting.AddText);
        const char16_t* defaults[] = {u"c-", u"change", u"change"};
        for (std::size_t i = 0; i < 3; ++i)
            if (namingText[i]->text().isEmpty())
                namingText[i]->setText(QString::fromUtf16(defaults[i]));
    };
    // Read back with the tab hidden too: its boxes hold what loading showed (the defaults
    // in empty boxes, the first option for a mode out of range).
    m_savers << [naming, namingText] {
        // Only the text of the chosen option is stored; what was typed in the other two boxes is
        // not kept.
        for (int i = 0; i < 3; ++i)
            if (naming[i]->isChecked()) {
                HpGeneralSetting.MakeMode = std::int16_t(i + 1);
                HpGeneralSetting.AddText = namingText[std::size_t(i)]->text();
            }
    };

    // ---- 地図設定
    b.tab(QStringLiteral("　地図設定　"), "GMAP", 255, 239, 202);
    b.frame(QStringLiteral("GoogleMap設定"));
    QCheckBox* useMap = b.check(QStringLiteral("chkGoogleMap"), QStringLiteral("GoogleMapを使用する"));
    VbTextBox* apiKey = b.text(QStringLiteral("txtGoogleAPIKey"), QStringLiteral("GoogleAPIKeyを入力して下さい。"), 0,
                               hp(&Hp::GoogleMapAPIKey));
    b.nameLabel(QStringLiteral("labHp(8)"));
    // The key, its caption and the key page's link stay hidden: the map needs no key here.
    b.lastLabel->hide();
    b.note(QStringLiteral("lblGoogleMapKey"), QString())->hide();
    apiKey->hide();
    QCheckBox* notBus = b.check(QStringLiteral("chkNotBus"), QStringLiteral("最寄施設を表示しない"), &Hp::GoogleMapNotBus);
    QCheckBox* overView = b.check(QStringLiteral("chkOverView"), QStringLiteral("オーバービューを表示する"), &Hp::AddOverView);
    QPlainTextEdit* attension = b.area(QStringLiteral("txtMapAttension"), QStringLiteral("GoogleMapの注意事項"), &Hp::MapAttension);
    b.nameLabel(QStringLiteral("labHp(9)"));
    b.captionAbove();
    VbTextBox* backlink = b.text(QStringLiteral("txtMapBacklink"), QStringLiteral("地図一覧へのリンク文字列"), 0, hp(&Hp::MapBacklink));
    b.nameLabel(QStringLiteral("labHp(10)"));
    b.captionAbove();
    // Without a map product the setting is saved as 0 whatever the box shows. The test belongs
    // here because the savers run for a removed map tab as well.
    m_savers << [useMap] { HpGeneralSetting.UseGoogleMap = mapProductChosen() && useMap->isChecked() ? 1 : 0; };
    // Collects the frames made below, so that the loader at the end of this tab can switch them
    // off together.
    QList<QGroupBox*> mapFrames;
    mapFrames << b.frame(QStringLiteral("詳細ページ(パソコン)"), QStringLiteral("frmDetailsMap"));
    b.check(QStringLiteral("chkMapShow"), QStringLiteral("GoogleMapを表示する"), &Hp::ShowDetailsMap, true);
    b.spin(QStringLiteral("txtMapZoom"), QStringLiteral("MapZoomUpDw"), QStringLiteral("縮尺"), 0, 19, 1, 2, &Hp::ZoomDetailsMap);
    b.nameLabel(QStringLiteral("lblS1"));
    b.note(QStringLiteral("lblS2"), QStringLiteral("(縮小)0⇔19(拡大)"));
    b.spin(QStringLiteral("txtMapHeight"), QStringLiteral("MapHeightUpDw"), QStringLiteral("サイズ"), 200, 400, 1, 3,
           &Hp::HeightDetailsMap);
    b.nameLabel(QStringLiteral("lblS3"));
    b.spin(QStringLiteral("txtMapWidth"), QStringLiteral("MapWidthUpDw"), QStringLiteral("×"), 200, 400, 1, 3, &Hp::WidthDetailsMap);
    b.nameLabel(QStringLiteral("lblS4"));
    // Brings the width beside the height made just before it; the note after it then takes column
    // 8, past the moved up-down pair.
    b.joinLastRow();
    b.note(QStringLiteral("lblS5"), QStringLiteral("(縦×横)"), 8);
    b.check(QStringLiteral("chkPinShow"), QStringLiteral("物件の位置にピンを立てない"), &Hp::ShowDetailsMapPin, true);
    mapFrames << b.frame(QStringLiteral("詳細ページ(携帯電話)"), QStringLiteral("frmDetailsMapPh"));
    b.check(QStringLiteral("chkMapShowPh"), QStringLiteral("GoogleMapを表示する"), &Hp::ShowDetailsMapPh, true);
    b.spin(QStringLiteral("txtMapZoomPh"), QStringLiteral("MapZoomPhUpDw"), QStringLiteral("縮尺"), 0, 19, 1, 2, &Hp::ZoomDetailsMapPh);
    b.nameLabel(QStringLiteral("lblPS1"));
    b.note(QStringLiteral("lblPS2"), QStringLiteral("(縮小)0⇔19(拡大)"));
    b.spin(QStringLiteral("txtMapHeightPh"), QStringLiteral("MapHeightPhUpDw"), QStringLiteral("サイズ"), 50, 200, 1, 3,
           &Hp::HeightDetailsMapPh);
    b.nameLabel(QStringLiteral("lblPS3"));
    b.spin(QStringLiteral("txtMapWidthPh"), QStringLiteral("MapWidthPhUpDw"), QStringLiteral("×"), 50, 200, 1, 3,
           &Hp::WidthDetailsMapPh);
    b.nameLabel(QStringLiteral("lblPS4"));
    b.joinLastRow();
    b.note(QStringLiteral("lblPS5"), QStringLiteral("(縦×横)"), 8);
    b.check(QStringLiteral("chkPinShowPh"), QStringLiteral("物件の位置にピンを立てない"), &Hp::ShowDetailsMapPinPh, true);
    const QStringList positions{QStringLiteral("上"), QStringLiteral("下"), QStringLiteral("左"), QStringLiteral("右")};
    // The street-view frame's captions carry index 0, the route frame's index 1.
    const auto sv = [](const char* caption, int index) { return QString::fromLatin1(caption) + u'(' + QString::number(index) + u')'; };
    const auto position = [&](const QString& name, std::int16_t Hp::*field) {
        // The index is 0 for the street view and 1 for the route list and only forms the names of
        // the captions: sv("lblSV1", 1) gives lblSV1(1).
        const int index = name == u"cmbSVPos" ? 0 : 1;
        QComboBox* c = b.list(name, QStringLiteral("GoogleMapの"), positions);
        b.nameLabel(sv("lblSV1", index));
        b.note(sv("lblSV2", index), QStringLiteral("に表示する"));
        // A stored position outside 0 to 3 shows as no selection, and the saver leaves the setting
        // alone in that case, so the number is kept until the user chooses one.
        m_loaders << [c, field] { c->setCurrentIndex(HpGeneralSetting.*field >= 0 && HpGeneralSetting.*field < 4 ? HpGeneralSetting.*field : -1); };
        m_savers << [c, field] {
            if (c->currentIndex() >= 0)
                HpGeneralSetting.*field = std::int16_t(c->currentIndex());
        };
    };
    mapFrames << b.frame(QStringLiteral("ストリートビュー"), QStringLiteral("frmStreetView"), true);
    b.check(QStringLiteral("chkStreetView"), QStringLiteral("ストリートビューを表示する"), &Hp::ShowStreetView, true);
    position(QStringLiteral("cmbSVPos"), &Hp::PosStreetView);
    b.spin(QStringLiteral("txtSVHeight"), QStringLiteral("SVHeightUpDw"), QStringLiteral("サイズ"), 200, 400, 1, 3,
           &Hp::HeightStreetView);
    b.nameLabel(sv("lblSV3", 0));
    b.spin(QStringLiteral("txtSVWidth"), QStringLiteral("SVWidthUpDw"), QStringLiteral("×"), 200, 400, 1, 3, &Hp::WidthStreetView);
    b.nameLabel(sv("lblSV4", 0));
    b.joinLastRow();
    b.note(QStringLiteral("lblSV5(0)"), QStringLiteral("(縦×横)"), 8);
    b.check(QStringLiteral("chkSVHide"), QStringLiteral("初期状態を表示にする"), &Hp::HideStreetView, true);
    mapFrames << b.frame(QStringLiteral("ルート検索"), QStringLiteral("frmRoute"));
    b.check(QStringLiteral("chkRoute"), QStringLiteral("ルート検索機能を付加する"), &Hp::ShowRoute, true);
    position(QStringLiteral("cmbRTPos"), &Hp::PosRoute);
    b.spin(QStringLiteral("txtRTHeight"), QStringLiteral("RTHeightUpDw"), QStringLiteral("サイズ"), 200, 400, 1, 3, &Hp::HeightRoute);
    b.nameLabel(sv("lblSV3", 1));
    b.spin(QStringLiteral("txtRTWidth"), QStringLiteral("RTWidthUpDw"), QStringLiteral("×"), 200, 800, 1, 3, &Hp::WidthRoute);
    b.nameLabel(sv("lblSV4", 1));
    b.joinLastRow();
    b.note(QStringLiteral("lblSV5(1)"), QStringLiteral("(縦×横)"), 8);
    // After the frame's settings: without the map the boxes and the map frames are off
    // (their values still go back at OK).
    m_loaders << [useMap, apiKey, notBus, overView, attension, backlink, mapFrames] {
        // The list of frames is captured by value, so this loader has to be created after the last
        // frame was added to it. Disabling a frame disables its controls but leaves their
        // contents, which the savers still read.
        useMap->setChecked(HpGeneralSetting.UseGoogleMap != 0);
        const bool on = useMap->isChecked();
        for (QWidget* c : std::initializer_list<QWidget*>{apiKey, notBus, overView, attension, backlink})
            c->setEnabled(on);
        for (QGroupBox* f : mapFrames)
            f->setEnabled(on);
    };

    // ---- HPソート
    b.tab(QStringLiteral("　HPソート　"), "DADIVU", 230, 230, 230);
    b.frame(QStringLiteral("HPソート機能設定"));
    b.text(QStringLiteral("txtOptionMastFolder"), QStringLiteral("HP物件ソート表示Exeの場所指定"), 0, hp(&Hp::AddOptionCurrent));
    b.button(QStringLiteral("pbReferrence"), QStringLiteral(" 参照"));
    b.text(QStringLiteral("txtDomain"), QStringLiteral("CGI設置場所"), 0, hp(&Hp::Domain));
    b.check(QStringLiteral("chkRedirect"), QStringLiteral("既存ページはソートページにリダイレクトさせる"), &Hp::ReDirect);
    VbTextBox* pay = b.text(QStringLiteral("txtPay"), QStringLiteral("賃料の区切り"), 4);
    b.note(QStringLiteral("lblPayUnit"), QStringLiteral("円"));
    // The number goes through numberOf at save, so empty text becomes 0 and a fraction is rounded.
    m_loaders << [pay] { pay->setText(QString::number(HpGeneralSetting.PayPause)); };
    m_savers << [pay] { HpGeneralSetting.PayPause = numberOf(pay->text()); };
    VbTextBox* memberId = b.text(QStringLiteral("txtID"), QStringLiteral("会員ID"), 20);
    b.nameLabel(QStringLiteral("labHp(49)"));
    VbTextBox* password = b.text(QStringLiteral("txtPassWord"), QStringLiteral("会員パスワード"), 20);
    b.nameLabel(QStringLiteral("labHp(50)"));
    PasswordBox::showStars(password);
    m_loaders << [memberId, password] {
        memberId->setText(HpGeneralSetting.MemberID);
        password->setText(HpGeneralSetting.PassWord);
    };
    m_savers << [memberId, password] {
        // Letter case counts: a changed ID or password makes the next output run write the
        // sort script again. The marker is written at once, also when the save does not
        // end; a file that refuses it ends the save (error 75), as the site would keep the
        // old login.
        if (memberId->text() != HpGeneralSetting.MemberID || password->text() != HpGeneralSetting.PassWord)
            SysFile::MarkSortScriptPasswordChanged();
        // The assignment comes after the comparison above, which needs the old login. If the
        // marker cannot be written, the error leaves before this point and the old ID and password
        // stay in the settings, so a later attempt sees the change again.
        HpGeneralSetting.MemberID = memberId->text();
        HpGeneralSetting.PassWord = password->text();
    };
    b.label(QStringLiteral("【 Perlまでのパス 】"));
    // The heading stands alone on its row, so row is raised by hand.
    ++b.row;
    const QList<QRadioButton*> perl = b.options(
        QStringLiteral("opPerl"), {QStringLiteral("オリジナルCGI版仕様（usr/local/bin/perl）"), QStringLiteral("独自CGI版仕様（usr/bin/perl）")});
    // Only 1 selects the second option; 0 and any other number select the first, and the saver
    // writes 0 for it.
    m_loaders << [perl] { perl[HpGeneralSetting.PerlPath == 0 ? 0 : HpGeneralSetting.PerlPath == 1 ? 1 : 0]->setChecked(true); };
    m_savers << [perl] { HpGeneralSetting.PerlPath = perl[1]->isChecked() ? 1 : 0; };

    // A hosting provider's tracking option, never shown: it goes back as loaded.
    auto* utmFrame = new QGroupBox(this);
    utmFrame->setObjectName(QStringLiteral("frmUTM"));
    utmFrame->hide();
    auto* utm = new QCheckBox(utmFrame);
    utm->setObjectName(QStringLiteral("ChkUTM"));
    m_loaders << [utm] { utm->setChecked(HpGeneralSetting.UTM == 1); };
    m_savers << [utm] { HpGeneralSetting.UTM = utm->isChecked() ? 1 : 0; };
}

void fInfoHp::LoadSettingsToControls() {
    // A setting that cannot be shown leaves its control as built; the others are still
    // filled, and the first error is reported once they are.
    std::exception_ptr first;
    for (const auto& load : std::as_const(m_loaders)) {
        // Every loader is tried on its own. An error ends just the loader that raised it, so a
        // loader that fills several controls may leave its later ones as built.
        try {
            load();
        } catch (const std::exception&) {
            if (!first)
                first = std::current_exception();
        }
    }
    // Tabs: CUSTOM only with the page copies, GMAP only with a map product; the area tabs
    // stay but cannot be chosen without the area lists.
    for (int i = ssSys->count() - 1; i >= 0; --i) {
        // Tabs are found by key, and the loop runs downwards because removeTab shifts the tabs
        // behind the removed one. The page itself is not deleted, so the pointers in the savers
        // stay valid and its settings still go back at OK. Nothing in this method puts a removed
        // tab back.
        const QString key = ssSys->widget(i)->property("key").toString();
        if ((key == u"CUSTOM" && HpGeneralSetting.MakeChange == 0) || (key == u"GMAP" && !mapProductChosen()))
            ssSys->removeTab(i);
    }
    // Read after the loaders have run, so the box shows the stored setting. The box is looked up
    // by name and used without a null test, so it must exist under this name.
    const bool areas = findChild<QCheckBox*>(QStringLiteral("chkAreaList"))->isChecked();
    for (int i = 0; i < ssSys->count(); ++i) {
        const QString key = ssSys->widget(i)->property("key").toString();
        if (key == u"AREA" || key == u"AREA_SET")
            ssSys->setTabEnabled(i, areas);
    }
    // Left to the end so that the tabs are in their right state even when a control could not be
    // filled.
    if (first)
        std::rethrow_exception(first);
}

// Copies the controls into the settings in the order they were registered. An error, such as a
// number beyond the 16-bit range, stops the run: settings handled before it already have their new
// values and the later ones keep the old, so the caller must not take the settings as complete.
void fInfoHp::SaveControlsToSettings() {
    for (const auto& save : std::as_const(m_savers))
        save();
}

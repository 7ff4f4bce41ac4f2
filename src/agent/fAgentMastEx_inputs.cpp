// fAgentMastEx: the agent's input fields: the byte limits of every box (SetInputLimits),
// the look-up by number (Enter in txtGyosyaNo), the key filters and length caps, the
// strip and symbol removal at every change, the name's reading copied into
// txtFurigana, the Enter moves that are not the plain focus order, and pbWeb.
//
// Filters and caps judge typed keys and characters the input method commits; a paste is
// first the key Ctrl+V to the box's rule (a full box or the number box drops it), and its
// characters then pass and are judged by the change handlers and the byte limits only.

#include <cmath>
#include <limits>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include "agent/GyosyaListState.h"
#include "agent/ImeCommitFilter.h"
#include "agent/fAgentMastEx.h"
#include "platform/vb/VbConvert.h"
#include "core/config/ProductSettings.h"
#include "core/input/cAsciiCode.h"
#include "core/input/mImm32API.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/Launcher.h"
#include "platform/vb/AppError.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr int kBack = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kCtrlV = 22;
constexpr int kDelete = 46;

const QString kLookupTitle = QStringLiteral("業者情報読込み");
// The e-mail symbol set in a negated character list.
const QString kEmailPattern = QStringLiteral("[!:;\\\"#$&()|`{}*<>!?', ]");

// The tab (1 元付, 2 客付, 3 オーナー) for an agent of these kinds while tab current is
// shown: the current one when the agent has its kind, else the lowest kind's.
int tabForKinds(qint64 kinds, int current) {
    if (kinds < 1 || kinds > 7)
        return current;
    if (kinds & (1 << (current - 1)))
        return current;
    for (int tab = 1; tab <= 3; ++tab)
        if (kinds & (1 << (tab - 1)))
            return tab;
    return current;
}

} // namespace

// ---- limits ----

void fAgentMastEx::SetInputLimits() {
    static const struct {
        const char16_t* name;
        int bytes;
    } limits[] = {{u"txtGyosyaNo", 9},     {u"txtKeitai(0)", 20},    {u"txtKeitai(1)", 20},   {u"txtTel(0)", 50},
                  {u"txtTel(1)", 50},      {u"txtFax(0)", 50},       {u"txtFax(1)", 50},      {u"txtYubin(0)", 50},
                  {u"txtYubin(1)", 50},    {u"txtMailDate", 50},     {u"txtFaxDate", 50},     {u"txtAddress(0)", 100},
                  {u"txtAddress(1)", 100}, {u"txtFree", 100},        {u"txtKazoku", 127},     {u"txtEmail(0)", 255},
                  {u"txtEmail(1)", 255},   {u"txtGyosyaName", 255},  {u"txtFurigana", 255},   {u"txtURL", 255}};
    for (VbTextBox* box : findChildren<VbTextBox*>()) {
        box->setMaxLength(32767);
        box->setMaxByteLength(0);
    }
    for (const auto& limit : limits)
        if (auto* box = ctl<VbTextBox>(QString::fromUtf16(limit.name)))
            box->setMaxByteLength(limit.bytes);
    for (VbComboBox* combo : findChildren<VbComboBox*>()) {
        // The list opens with the down arrow, sixteen lines high.
        combo->setExtendedUI(true);
        VbComboBox::setDropHeight(*combo, 16);
        if (VbTextBox* edit = combo->textBox()) {
            const QString name = combo->objectName();
            edit->setMaxByteLength(name == u"cmbRank" ? 10 : name == u"cmbKeiyaku" ? 2 : 0);
        }
    }
    // Keys on a check box never reach an input method.
    for (VbCheckBox* check : findChildren<VbCheckBox*>())
        mImm32API::DetachImeContext(check);
}

// ---- wiring ----

void fAgentMastEx::wireInputHandlers() {
    SetInputLimits();

    // A paste is the key Ctrl+V (22) to each box's rule first; when the box lets it
    // through, the pasted characters follow and pass unfiltered (VbTextBox::pasting; for the
    // rank combo this flag, ending with them). Called after the rule, with the key as left.
    const auto notePaste = [this](int key) {
        if (key != kCtrlV)
            return;
        m_pasting = true;
        QTimer::singleShot(0, this, [this] { m_pasting = false; });
    };
    const auto strip = [this](VbTextBox* box) {
        connect(box, &VbTextBox::Change, this, [box] { mShellKt::StripForbiddenChars(box, 0); });
    };

    // The agent number: digits, Backspace, Tab and Enter typed; Enter looks it up.
    auto* number = ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"));
    // Ctrl+V from the keyboard is a key it drops (its KeyDown comes first); the context
    // menu's paste is no key and goes in.
    connect(number, &VbTextBox::KeyPress, this, [this, number](int& key) {
        const bool typed = m_numberKeyDown;
        m_numberKeyDown = false;
        if (number->pasting())
            return;
        const bool menuPaste = key == kCtrlV && !typed;
        if (!menuPaste && !((key >= '0' && key <= '9') || key == kBack || key == kTab || key == kEnter))
            key = 0;
    });
    connect(number, &VbTextBox::KeyDown, this, [this](int& key, int&) {
        m_numberKeyDown = true;  // for this key's KeyPress only
        QTimer::singleShot(0, this, [this] { m_numberKeyDown = false; });
        if (key != kEnter)
            return;
        key = 0;
        LookupGyosyaNo();
    });

    // The name: cap, reading and the business pane.
    auto* name = ctl<VbTextBox>(QStringLiteral("txtGyosyaName"));
    auto* reading = ctl<VbTextBox>(QStringLiteral("txtFurigana"));
    strip(name);
    strip(reading);
    connect(name, &VbTextBox::GotFocus, this, [this] {
        if (FocusSwitchLock)
            return;
        auto* office = ctl<QAbstractButton>(QStringLiteral("rbnSelect"), 0);
        if (!office->isChecked())
            office->setChecked(true);
    });
    connect(name, &VbTextBox::KeyPress, this, [this, name, reading](int& key) {
        if (key == kBack || name->pasting())
            return;
        if (name->text().size() >= 127) {
            key = 0;
            return;
        }
        if (key == kCtrlV)
            return;
        // Typed without an input method: the character is its own reading.
        if (!m_imeForwarding && key >= 32)
            reading->setText(reading->text() + QChar(char16_t(key)));
    });
    connect(name, &VbTextBox::KeyUp, this, [name, reading](int& key, int&) {
        if ((key == kDelete || key == kBack) && name->text().isEmpty())
            reading->clear();
    });
    // The name box's committed conversions: their reading is appended to txtFurigana.
    name->installEventFilter(new ImeCommitFilter(
        this, name,
        [this, name, reading] {
            const int mode = name->imeMode();
            if (reading->isVisible() && mode != 2 && mode != 3)
                reading->setText(reading->text() + name->imeReadString());
        },
        &m_imeForwarding));

    // Telephone and FAX: "[0-9-]", 25 characters.
    for (const QString& field : {u"txtTel"_qs, u"txtFax"_qs})
        for (int i = 0; i < 2; ++i) {
            auto* box = ctl<VbTextBox>(field, i);
            if (field == u"txtFax")
                strip(box);
            connect(box, &VbTextBox::KeyPress, this, [this, box](int& key) {
                if (box->pasting())
                    return;
                m_asciiCode->StyleReset();
                m_asciiCode->setText(box->text());
                m_asciiCode->setPressChar(QStringLiteral("[0-9-]"));
                m_asciiCode->setMaxLength(25);
                m_asciiCode->KeyAsciiConv(key, true);
            });
        }

    // E-mail: 127 characters (every key), no symbols, one "@"; symbols removed at a change.
    for (int i = 0; i < 2; ++i) {
        auto* box = ctl<VbTextBox>(QStringLiteral("txtEmail"), i);
        connect(box, &VbTextBox::KeyPress, this, [this, box](int& key) {
            if (box->pasting())
                return;
            if (box->text().size() >= 127) {
                key = 0;
                return;
            }
            m_asciiCode->StyleReset();
            m_asciiCode->setText(box->text());
            m_asciiCode->setPressChar(kEmailPattern);
            m_asciiCode->setWatchChar(QStringLiteral("[@]"));
            m_asciiCode->setWatchCount(1);
            m_asciiCode->KeyAsciiConv(key, true);
        });
        connect(box, &VbTextBox::Change, this, [box] {
            const QString clean = mShellKt::StripSymbolsAndNewLines(box->text());
            if (clean != box->text()) {
                const int caret = box->cursorPosition();
                box->setText(clean);
                box->setCursorPosition(std::min(caret, int(clean.size())));
            }
        });
    }

    // The web address: every key once it holds 128 characters.
    auto* url = ctl<VbTextBox>(QStringLiteral("txtURL"));
    connect(url, &VbTextBox::KeyPress, this, [url](int& key) {
        if (!url->pasting() && url->text().size() >= 128)
            key = 0;
    });
    connect(ctl<QAbstractButton>(QStringLiteral("pbWeb")), &QAbstractButton::clicked, this, [this] { pbWeb_Click(); });

    // Postcodes: "[-0-9]" with one "-"; Enter runs the postcode search.
    for (int i = 0; i < 2; ++i) {
        auto* box = ctl<VbTextBox>(QStringLiteral("txtYubin"), i);
        strip(box);
        connect(box, &VbTextBox::KeyPress, this, [this, box](int& key) {
            if (box->pasting())
                return;
            m_asciiCode->StyleReset();
            m_asciiCode->setText(box->text());
            m_asciiCode->setPressChar(QStringLiteral("[-0-9]"));
            m_asciiCode->setWatchChar(QStringLiteral("[-]"));
            m_asciiCode->setWatchCount(1);
            m_asciiCode->KeyAsciiConv(key, true);
        });
        connect(box, &VbTextBox::KeyDown, this, [this, i](int& key, int&) {
            if (key != kEnter)
                return;
            key = 0;
            pbYubinSrch_Click(i);
        });
        connect(box, &VbTextBox::GotFocus, this, [this, box, i] {
            if (FocusSwitchLock || i != 1 || !box->isEnabled())
                return;
            auto* home = ctl<QAbstractButton>(QStringLiteral("rbnSelect"), 1);
            if (!home->isChecked())
                home->setChecked(true);
        });
        strip(ctl<VbTextBox>(QStringLiteral("txtAddress"), i));
    }

    // Rank: every key once it holds 5 characters.
    auto* rank = ctl<VbComboBox>(QStringLiteral("cmbRank"));
    connect(rank, &VbComboBox::Change, this, [rank] { mShellKt::StripForbiddenChars(rank, 0); });
    connect(rank, &VbComboBox::KeyPress, this, [this, rank, notePaste](int& key) {
        if (m_pasting)
            return;
        if (rank->text().size() >= 5)
            key = 0;
        notePaste(key);
    });

    // Memo: Enter goes on to the home pane, or back to the name while that is closed.
    auto* memo = ctl<VbTextBox>(QStringLiteral("txtMemo"));
    strip(memo);
    connect(memo, &VbTextBox::KeyDown, this, [this, memo, name](int& key, int& shift) {
        if (key != kEnter)
            return;
        if (ctl<QWidget>(QStringLiteral("txtYubin"), 1)->isEnabled()) {
            // The next field, txtYubin(1), lies on the home pane: that pane comes to the front.
            auto* home = ctl<QAbstractButton>(QStringLiteral("rbnSelect"), 1);
            if (!home->isChecked())
                home->setChecked(true);
            m_tabOrder.EnterFocus(memo, key, shift);
        } else {
            name->setFocus();
        }
        key = 0;
    });
}

// ---- the look-up by number ----

void fAgentMastEx::LookupGyosyaNo() {
    auto* box = ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"));
    const auto refuse = [this, box](const QString& message, bool empty) {
        MsgBox::show(message, MsgBox::vbCritical, kLookupTitle, this);
        if (empty)
            box->clear();
        box->setFocus();
    };
    const QString typed = box->text().trimmed();
    if (typed.isEmpty()) {
        refuse(QStringLiteral("業者番号を入力してください！！"), false);
        return;
    }
    // Any numeric text ("1.0", "-3", "1e1") is looked up by its value.
    const std::optional<double> value = VbConvert::parseNumber(typed);
    if (!value) {
        refuse(QStringLiteral("業者番号を入力する際は、数値で入力してください"), false);
        return;
    }
    if (*value == 0) {
        refuse(QStringLiteral("業者番号が違います！！"), true);
        return;
    }
    // A value that is no whole number of the agent numbers' range matches no agent.
    const bool whole = std::isfinite(*value) && std::floor(*value) == *value &&
                       std::abs(*value) <= double(std::numeric_limits<qint32>::max());
    const qint64 number = whole ? qint64(*value) : -1;
    const QString sql = QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No=") + QString::number(number);
    const auto backToList = [this] {
        DBQuery_Search_G(GyosyaListQuery, GyosyaSortItems, GyosyaSortOrder);
        auto* tel = ctl<FlexGrid>(QStringLiteral("VsGyosyaTelList"));
        if (tel->isVisible()) {
            tel->setRows(1);
            tel->hide();
        }
    };
    try {
        if (DBQuery_Search_G(sql, QString(), QStringLiteral("ASC")) == 0) {
            refuse(QStringLiteral("業者番号が違います！！"), true);
            backToList();
            return;
        }
        const qint64 kinds = m_data[0]->recordset()[u"業者種別"].toLong();
        const int current = CurrentKind + 1;
        const int tab = tabForKinds(kinds, current);
        if (tab != current) {
            SelectTab(tab);
            // A refused owner password keeps the tab: the agent is not shown there.
            if (CurrentKind + 1 != tab) {
                backToList();
                return;
            }
        }
        const QString plain = QString::number(number);
        box->setText(plain);
        CallerGyosyaNo = plain;

        auto* modify = ctl<QAbstractButton>(QStringLiteral("RbnInpMode"), 1);
        if (modify->isChecked())
            RbnInpMode_Click(1, true);
        else
            modify->setChecked(true);

        m_data[0]->setRecordSource(sql);
        m_data[0]->refresh();
        ShowGyosya();
        ReloadMail();
        setStatusPanelText(2, GetSendDateText(plain));
        auto* summary = ctl<QLabel>(QStringLiteral("lblGBukken"));
        if (CurrentKind == 1)
            summary->clear();
        else
            summary->setText(GetBukkenStatusText(plain, CurrentKind == 0 ? 1 : 4));
        SelectedMailGOID.clear();
        backToList();
    } catch (const AppError& e) {
        showError(e, {.title = kLookupTitle, .procedure = QStringLiteral("fAgentMastEx.txtGyosyaNo_KeyDown")});
    }
}

// ---- the web address ----

QString fAgentMastEx::WebAddressOf(const QString& typed) {
    QString address = typed.trimmed();
    if (address.isEmpty())
        return {};
    // A bare host ("www.example.jp", "example.jp/page") is a web page.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*:(?!\\d)"));
    if (!scheme.match(address).hasMatch())
        address = QStringLiteral("http://") + address;
    return ProductSettings::isWebAddress(address) ? address : QString();
}

void fAgentMastEx::pbWeb_Click() {
    ctl<QWidget>(QStringLiteral("ssfMail"))->hide();
    ctl<QWidget>(QStringLiteral("ssfFax"))->hide();
    const QString address = WebAddressOf(ctl<VbTextBox>(QStringLiteral("txtURL"))->text());
    // Only web pages open; anything else (a file, a script address) opens nothing.
    if (!address.isEmpty())
        Launcher::instance().openUrl(QUrl(address, QUrl::StrictMode));
}

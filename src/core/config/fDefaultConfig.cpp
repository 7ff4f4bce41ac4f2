/*
 * Lets the user edit the default publish and members-only flags on checkable buttons and stores
 * them in the settings file. The constructor builds the buttons, snapshots ConfigSetting into
 * m_copy and sets the buttons from it. Until OK is pressed only the buttons change; OK copies them
 * into m_copy and ConfigSetting, writes the file from m_copy and puts both back if writing fails.
 * Cancel compares the buttons with m_copy to decide whether to ask first. Loading, storing,
 * comparing and undoing share one mapping from toggle index to field.
 */
#include "core/config/fDefaultConfig.h"

#include "core/config/SettingsPaths.h"
#include "core/log/ErrorInfo.h"
#include "platform/ini/IniFile.h"
#include "platform/vb/AppError.h"
#include "platform/controls/VbControl.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/cPrivateProfile.h"
#include "ui/FlatLook.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString indexed(const char* name, int i) { return QLatin1String(name) + u'(' + QString::number(i) + u')'; }

// One character per flag in index order: the flags true, false, false, true become "1001", so a
// position in the text is the array index.
template <std::size_t N>
QString flagText(const std::array<bool, N>& flags) {
    QString text;
    for (bool f : flags)
        text += f ? u'1' : u'0';
    return text;
}

// The field a toggle stands for: (HP toggles) 0..3 drawing, 4..24 image, 25 movie;
// (member toggles) the same and 26 the map.
bool& hpField(ConfigSettingType& c, int i) {
    // Index 4 is Default_ImageHP[0] and index 24 is Default_ImageHP[20]. Everything from 25 up
    // lands on the movie flag, and a negative index would reach outside the array, so callers must
    // stay within 0 to 25.
    if (i < 4) return c.Default_DrawingHP[i];
    if (i < 25) return c.Default_ImageHP[i - 4];
    return c.Default_MovieHP;
}

bool& kaiinField(ConfigSettingType& c, int i) {
    if (i < 4) return c.Default_DrawingKaiin[i];
    if (i < 25) return c.Default_ImageKaiin[i - 4];
    if (i == 25) return c.Default_MovieKaiin;
    return c.Default_MapKaiin;
}

// The cast only lets a const setting go through the same index mapping; the flag is returned by
// value and nothing is written.
bool hpValue(const ConfigSettingType& c, int i) { return hpField(const_cast<ConfigSettingType&>(c), i); }
bool kaiinValue(const ConfigSettingType& c, int i) { return kaiinField(const_cast<ConfigSettingType&>(c), i); }

} // namespace

fDefaultConfig::fDefaultConfig(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fDefaultConfig"));
    setWindowTitle(QStringLiteral("画像公開初期設定"));
    buildControls();
    FlatLook::apply(*this);
    m_saved = false;
    // m_copy has to be filled before SettingToControls, which reads it, and the buttons must exist
    // by then.
    m_copy = ConfigSetting;
    SettingToControls();
}

static QPushButton* makeToggle(QWidget* parent, const QString& name) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    // The checked state carries the flag. On a button that is not checkable, setChecked does
    // nothing and toggled is not emitted.
    b->setCheckable(true);
    b->setFlat(false);
    return b;
}

void fDefaultConfig::buildControls() {
    auto* outer = new QGroupBox(QStringLiteral("画像、動画公開初期設定"), this);
    auto* outerLayout = new QVBoxLayout(outer);

    const auto row = [&](QGridLayout* grid, int r, int c, int i, const QString& label) {
        if (!label.isEmpty()) {
            auto* l = new QLabel(label, outer);
            l->setObjectName(indexed("lblImage", i));
            grid->addWidget(l, r, c);
        }
        // The map, index 26, has no publish toggle; the test also keeps the write inside the 26
        // elements of m_hp.
        if (i < kHpCount) {
            m_hp[i] = makeToggle(outer, indexed("spHP", i));
            grid->addWidget(m_hp[i], r, c + 1);
        }
        m_kaiin[i] = makeToggle(outer, indexed("spKaiin", i));
        grid->addWidget(m_kaiin[i], r, c + 2);
    };

    auto* drawing = new QGroupBox(QStringLiteral("間取"), outer);
    auto* drawingGrid = new QGridLayout(drawing);
    for (int i = 0; i < 4; ++i)
        row(drawingGrid, 0, i * 3, i, QStringLiteral("間取") + QString::number(i + 1));
    outerLayout->addWidget(drawing);

    auto* photo = new QGroupBox(QStringLiteral("写真"), outer);
    auto* photoGrid = new QGridLayout(photo);
    for (int i = 4; i <= 24; ++i) {
        const int n = i - 4;
        const QString label = i == 24 ? QStringLiteral("写真21以降") : QStringLiteral("写真") + QString::number(n + 1);
        // Photos run down seven rows, then start a new block three columns to the right. For i =
        // 12, n is 8, which gives row 1, column 3 and the label 写真9.
        row(photoGrid, n % 7, (n / 7) * 3, i, label);
    }
    outerLayout->addWidget(photo);

    auto* sideBySide = new QHBoxLayout;
    auto* movie = new QGroupBox(QStringLiteral("動画"), outer);
    auto* movieGrid = new QGridLayout(movie);
    row(movieGrid, 0, 0, 25, QString());
    auto* map = new QGroupBox(QStringLiteral("地図"), outer);
    auto* mapGrid = new QGridLayout(map);
    row(mapGrid, 0, 0, 26, QString());
    sideBySide->addWidget(movie);
    sideBySide->addWidget(map);
    outerLayout->addLayout(sideBySide);

    auto* bar = new QHBoxLayout;
    const char* captions[4] = {"公開", "非公開", "一般", "会員"};
    for (int i = 0; i < 4; ++i) {
        if (i == 0 || i == 2) {
            auto* panel = new QLabel(i == 0 ? QStringLiteral("画像公開一括変更") : QStringLiteral("公開状態一括変更"), outer);
            panel->setFrameShape(QFrame::Panel);
            bar->addWidget(panel);
        }
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), outer);
        b->setObjectName(indexed("pbGazouKokai", i));
        // i is captured by value because the loop variable is gone when the click arrives.
        connect(b, &QPushButton::clicked, this, [this, i] { pbGazouKokai_Click(i); });
        bar->addWidget(b);
    }
    outerLayout->addLayout(bar);
    outerLayout->addWidget(new QLabel(QStringLiteral("※GoogleMap公開は連動しません"), outer));

    auto* ok = new QPushButton(QStringLiteral("　OK"), this);
    ok->setObjectName(QStringLiteral("pbOK"));
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("pbCancel"));
    connect(ok, &QPushButton::clicked, this, [this] { pbOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { pbCancel_Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(outer);
    layout->addLayout(buttons);

    // Each button is drawn once by hand, since toggled fires only on a change and a flag that
    // starts out false would leave the button without text. Both loops need every array slot
    // filled by the rows above.
    for (QPushButton* b : m_hp) {
        showHp(b);
        connect(b, &QPushButton::toggled, this, [b] { showHp(b); });
    }
    for (QPushButton* b : m_kaiin) {
        showKaiin(b);
        connect(b, &QPushButton::toggled, this, [b] { showKaiin(b); });
    }
}

void fDefaultConfig::showHp(QPushButton* toggle) {
    const bool on = toggle->isChecked();
    toggle->setText(on ? QStringLiteral("公開") : QStringLiteral("非公開"));
    VbControl::setBackColor(toggle, on ? 0xC0C0FFu : 0x80FF80u);
}

void fDefaultConfig::showKaiin(QPushButton* toggle) {
    const bool on = toggle->isChecked();
    toggle->setText(on ? QStringLiteral("会員") : QStringLiteral("一般"));
    VbControl::setBackColor(toggle, on ? 0xFFFF00u : 0x80FF80u);
}

bool fDefaultConfig::ShowEx() {
    // m_saved turns true only after a successful write, so a failed save followed by Cancel still
    // returns false.
    exec();
    return m_saved;
}

void fDefaultConfig::SettingToControls() {
    for (int i = 0; i < kHpCount; ++i)
        m_hp[i]->setChecked(hpValue(m_copy, i));
    for (int i = 0; i < kKaiinCount; ++i)
        m_kaiin[i]->setChecked(kaiinValue(m_copy, i));
}

void fDefaultConfig::ControlsToSetting() {
    // The assignment chain sets the live setting first and then the copy, from the same button.
    // Only the flags are touched; other fields of ConfigSetting stay as they are.
    for (int i = 0; i < kHpCount; ++i)
        hpField(m_copy, i) = hpField(ConfigSetting, i) = m_hp[i]->isChecked();
    for (int i = 0; i < kKaiinCount; ++i)
        kaiinField(m_copy, i) = kaiinField(ConfigSetting, i) = m_kaiin[i]->isChecked();
}

// Writes m_copy, not the buttons, so ControlsToSetting must run first. The keys go out one after
// another, and the first refused one stops the rest.
void fDefaultConfig::SaveDefaults() {
    cPrivateProfile ini;
    ini.setFileName(SettingsPaths::sysCfgFile(QString()));
    ini.setSectionName(QStringLiteral("Default"));
    // A key the file refuses ends the save (error 75).
    const auto put = [&](const char* key, const QString& value) {
        ini.setKeyName(QLatin1String(key));
        IniFile::requireWritten(ini.SetString(value) != 0, QStringLiteral("fDefaultConfig.SaveDefaults"));
    };
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    put("Default_DrawingHP", flagText(m_copy.Default_DrawingHP));
    put("Default_DrawingKaiin", flagText(m_copy.Default_DrawingKaiin));
    put("Default_ImageHP", flagText(m_copy.Default_ImageHP));
    put("Default_ImageKaiin", flagText(m_copy.Default_ImageKaiin));
    put("Default_MapKaiin", flag(m_copy.Default_MapKaiin));
    put("Default_MovieHP", flag(m_copy.Default_MovieHP));
    put("Default_MovieKaiin", flag(m_copy.Default_MovieKaiin));
}

bool fDefaultConfig::IsChanged() const {
    // The comparison is with the snapshot, so a toggle switched and switched back counts as
    // unchanged.
    for (int i = 0; i < kHpCount; ++i)
        if (m_hp[i]->isChecked() != hpValue(m_copy, i))
            return true;
    for (int i = 0; i < kKaiinCount; ++i)
        if (m_kaiin[i]->isChecked() != kaiinValue(m_copy, i))
            return true;
    return false;
}

// Buttons 0 and 1 set every publish toggle on or off; 2 and 3 set every members toggle off or on,
// the map included. Nothing is stored until OK, and any other index is ignored.
void fDefaultConfig::pbGazouKokai_Click(int index) {
    switch (index) {
    case 0:
    case 1:
        for (QPushButton* b : m_hp)
            b->setChecked(index == 0);
        break;
    case 2:
    case 3:
        for (QPushButton* b : m_kaiin)
            b->setChecked(index == 3);
        break;
    default: break;
    }
}

void fDefaultConfig::pbOK_Click() {
    // Both are copies by value and must be taken before ControlsToSetting overwrites the
    // originals.
    const ConfigSettingType copy = m_copy;
    const ConfigSettingType setting = ConfigSetting;
    ControlsToSetting();
    try {
        SaveDefaults();
    } catch (const AppError& e) {
        // Not stored: the run keeps the defaults the file holds, the dialog stays open.
        m_copy = copy;
        for (int i = 0; i < kHpCount; ++i)
            hpField(ConfigSetting, i) = hpValue(setting, i);
        for (int i = 0; i < kKaiinCount; ++i)
            kaiinField(ConfigSetting, i) = kaiinValue(setting, i);
        showError(e, {.title = windowTitle(), .procedure = QStringLiteral("fDefaultConfig.pbOK_Click"), .parent = this});
        return;
    }
    m_saved = true;
    accept();
}

void fDefaultConfig::pbCancel_Click() {
    if (IsChanged()) {
        // The second button, No, is preset, and anything but Yes keeps the dialog open with the
        // edits intact.
        const int answer = MsgBox::show(QStringLiteral("変更したシステムデータがあります。保存せずに終了してもよろしいですか？"),
                                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                                        QStringLiteral("環境設定"), this);
        if (answer != MsgBox::vbYes)
            return;
    }
    reject();
}

// The icon tab of the website basic settings window: the five option marks (a built-in
// picture 1 or 2, or an own picture), the map marker and the new-build mark. The pages
// refer to every mark by a fixed name in Html/option/; OK publishes the choices there.
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "core/config/HpGeneralSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/os/ProcessFiles.h"
#include "platform/controls/MouseInput.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "webui/settings/fInfoHp.h"

namespace {

using Hp = HpGeneralSettingType;

struct OptionMark {
    const char* options; // base name of the three options
    const char* text;    // explanatory text box
    const char* picture; // own-picture box
    const char* base;    // published file name without extension
    std::int16_t Hp::*idx;
    QString Hp::*ext;
    QString Hp::*explanatory;
};
// Indexed by mark number: 0 photo, 1 floor plan, 2 movie, 3 rent change, 4 member.
const OptionMark kMarks[5] = {
    {"opCamera", "TxPhoto", "ImgPhoto", "c", &Hp::PhotoIdx, &Hp::PhotoExt, &Hp::PhotoExplanatory},
    {"opMadori", "TxMadori", "ImgMadori", "madori", &Hp::MadoriIdx, &Hp::MadoriExt, &Hp::MadoriExplanatory},
    {"opMovie", "TxMovie", "ImgMovie", "movie", &Hp::MovieIdx, &Hp::MovieExt, &Hp::MovieExplanatory},
    {"opPayChange", "txtPayChange", "ImgPayChange", "pay-change", &Hp::PayChangeIdx, &Hp::PayChangeExt,
     &Hp::PayChangeExplanatory},
    {"opMember", "txtMember", "ImgMember", "key", &Hp::MemberIdx, &Hp::MemberExt, &Hp::MemberExplanatory},
};
// Load and save visit the floor plan first.
constexpr int kOrder[5] = {1, 0, 2, 3, 4};
constexpr int kPoint = 5;
constexpr int kShinchiku = 6;

// The folders the pickers start in (option marks, map marker, new-build mark), kept for
// as long as the program runs; empty stands for Html/option/.
QString& rememberedFolder(int picker) {
    static QString folders[3];
    return folders[picker];
}

QString optionFolder() {
    return AppEnv::appPath(QStringLiteral("Html/option/"));
}

const QString kMarkFilter = QStringLiteral("gif ファイル (*.gif);;bmp ファイル (*.bmp);;jpg ファイル(*jpg)");
const QString kGifFilter = QStringLiteral("gif ファイル (*.gif)");

// Shows the picture of path in box; an unreadable picture is an error (the box keeps
// what it showed).
void showPicture(QLabel* box, const QString& path) {
    if (!QFileInfo::exists(path))
        throw VbError(53, VbError::describe(53), QStringLiteral("fInfoHp.ShowPicture"));
    QPixmap picture(path);
    if (picture.isNull())
        throw VbError(481, VbError::describe(481), QStringLiteral("fInfoHp.ShowPicture"));
    box->setPixmap(picture);
}

void showIconError(const std::exception& e, QWidget* parent) {
    showError(
        e,
        {.title = QStringLiteral("エラー情報"), .numberLabel = QStringLiteral("ErrNo："), .parent = parent});
}

// from copied whole over to (renamed into place) with the current time; nothing when
// from is to itself.
void publish(const QString& from, const QString& to) {
    const QFileInfo source(from);
    if (source.exists() && source.canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        return;
    if (!source.exists())
        throw VbError(53, VbError::describe(53), QStringLiteral("fInfoHp.SaveIconImages"));
    QString why;
    if (!ProcessFiles::copyInto(from, to, &why))
        throw VbError(75,
                      VbError::describe(75) + (why.isEmpty() ? QString() : QStringLiteral(" (") + why + u')'),
                      QStringLiteral("fInfoHp.SaveIconImages"));
    QFile copy(to);
    if (copy.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        copy.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
}

// Opens the picker; the chosen path (empty: cancelled) and the chosen type (1-based).
QString pickFile(QWidget* parent, int picker, const QString& filter, int* type) {
    QString& folder = rememberedFolder(picker);
    if (folder.isEmpty())
        folder = optionFolder();
    int chosen = 1;
    const QString path = FileChooser::openFile({.folder = folder,
                                                .filter = filter,
                                                .defaultSuffix = QStringLiteral("gif"),
                                                .anyFile = true,
                                                .chosenFilter = &chosen},
                                               parent);
    AppEnv::makeAppFolderCurrent();
    if (path.isEmpty())
        return {};
    if (type)
        *type = chosen;
    folder = QFileInfo(path).absolutePath() + u'/';
    return path;
}

// Left double clicks on an own-picture box.
class DoubleClicks : public QObject {
public:
    DoubleClicks(QObject* parent, std::function<void()> action)
        : QObject(parent), m_action(std::move(action)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (ClickWatch::isDblClick(watched, event)) {
            m_action();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

} // namespace

void fInfoHp::connectIcons() {
    for (int mark = 0; mark < 5; ++mark) {
        const OptionMark& m = kMarks[mark];
        for (int option = 0; option < 3; ++option)
            if (auto* o =
                    ctl<QRadioButton>(QStringLiteral("%1(%2)").arg(QLatin1String(m.options)).arg(option)))
                connect(o, &QRadioButton::clicked, this,
                        [this, mark, option] { PickIconImage(mark, option); });
        if (auto* box = ctl<QLabel>(QLatin1String(m.picture)))
            box->installEventFilter(new DoubleClicks(box, [this, mark] { PickIconImage(mark, 2, true); }));
    }
    connect(ctl<QPushButton>(QStringLiteral("pbOpen")), &QPushButton::clicked, this,
            [this] { PickFixedIcon(0); });
    connect(ctl<QPushButton>(QStringLiteral("pbOpenShinChiku")), &QPushButton::clicked, this,
            [this] { PickFixedIcon(1); });
}

void fInfoHp::LoadIconImages() {
    m_pickedIcon = {};
    // A picture that cannot be shown is reported once every mark is filled.
    std::exception_ptr first;
    const auto attempt = [&first](const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception&) {
            if (!first)
                first = std::current_exception();
        }
    };
    for (int mark : kOrder) {
        const OptionMark& m = kMarks[mark];
        const std::int16_t idx = HpGeneralSetting.*m.idx;
        if (idx >= 0 && idx <= 2)
            ctl<QRadioButton>(QStringLiteral("%1(%2)").arg(QLatin1String(m.options)).arg(idx))
                ->setChecked(true);
        auto* box = ctl<QLabel>(QLatin1String(m.picture));
        box->clear();
        if (idx == 2)
            attempt(
                [&] { showPicture(box, optionFolder() + QLatin1String(m.base) + HpGeneralSetting.*m.ext); });
        ctl<VbTextBox>(QLatin1String(m.text))->setText(HpGeneralSetting.*m.explanatory);
        m_iconChoice[std::size_t(mark)] = {idx, HpGeneralSetting.*m.ext};
    }
    attempt([&] {
        showPicture(ctl<QLabel>(QStringLiteral("ImgPoint")), optionFolder() + QStringLiteral("point.gif"));
    });
    ctl<VbTextBox>(QStringLiteral("txtBukkenDescription"))->setText(HpGeneralSetting.BukkenPointExplanatory);
    attempt([&] {
        showPicture(ctl<QLabel>(QStringLiteral("imgShinchiku")),
                    optionFolder() + QStringLiteral("shintiku.gif"));
    });
    if (!first)
        return;
    try {
        std::rethrow_exception(first);
    } catch (const std::exception& e) {
        showIconError(e, this);
    }
}

void fInfoHp::PickIconImage(int mark, int option, bool fromPicture) {
    if (option < 0 || mark < 0 || mark > 4)
        return;
    IconChoice& choice = m_iconChoice[std::size_t(mark)];
    const OptionMark& m = kMarks[mark];
    if (option < 2) {
        choice = {std::int16_t(option), QStringLiteral(".gif")};
        m_pickedIcon[std::size_t(mark)].clear();
        return;
    }
    if (!Loaded())
        return;
    try {
        int type = 1;
        const QString path = pickFile(this, 0, kMarkFilter, &type);
        if (path.isEmpty())
            return;
        choice = {2, type == 2   ? QStringLiteral(".bmp")
                     : type == 3 ? QStringLiteral(".jpg")
                                 : QStringLiteral(".gif")};
        m_pickedIcon[std::size_t(mark)] = path;
        if (fromPicture)
            ctl<QRadioButton>(QStringLiteral("%1(2)").arg(QLatin1String(m.options)))->setChecked(true);
        showPicture(ctl<QLabel>(QLatin1String(m.picture)), path);
    } catch (const std::exception& e) {
        showIconError(e, this);
    }
}

void fInfoHp::PickFixedIcon(int which) {
    const int mark = which == 0 ? kPoint : kShinchiku;
    try {
        const QString path = pickFile(this, which + 1, kGifFilter, nullptr);
        if (path.isEmpty())
            return;
        if (QFileInfo::exists(path))
            showPicture(ctl<QLabel>(which == 0 ? QStringLiteral("ImgPoint") : QStringLiteral("imgShinchiku")),
                        path);
        m_pickedIcon[std::size_t(mark)] = path;
    } catch (const std::exception& e) {
        showIconError(e, this);
    }
}

void fInfoHp::SaveIconImages() {
    // A failing copy ends the publishing: the marks after it keep their stored choices
    // and files; the settings files are written as usual.
    const QString folder = optionFolder();
    try {
        for (int mark : kOrder) {
            const OptionMark& m = kMarks[mark];
            const IconChoice& choice = m_iconChoice[std::size_t(mark)];
            HpGeneralSetting.*m.idx = choice.Idx;
            HpGeneralSetting.*m.ext = choice.Ext;
            HpGeneralSetting.*m.explanatory = ctl<VbTextBox>(QLatin1String(m.text))->text();
            const QString base = folder + QLatin1String(m.base);
            const auto option = [&](int i) {
                return ctl<QRadioButton>(QStringLiteral("%1(%2)").arg(QLatin1String(m.options)).arg(i))
                    ->isChecked();
            };
            if (option(0))
                publish(base + QStringLiteral("1.gif"), base + QStringLiteral(".gif"));
            else if (option(1))
                publish(base + QStringLiteral("2.gif"), base + QStringLiteral(".gif"));
            else if (option(2) && !m_pickedIcon[std::size_t(mark)].isEmpty())
                publish(m_pickedIcon[std::size_t(mark)], base + choice.Ext);
        }
        HpGeneralSetting.BukkenPointExplanatory =
            ctl<VbTextBox>(QStringLiteral("txtBukkenDescription"))->text();
        if (!m_pickedIcon[kPoint].isEmpty())
            publish(m_pickedIcon[kPoint], folder + QStringLiteral("point.gif"));
        if (!m_pickedIcon[kShinchiku].isEmpty())
            publish(m_pickedIcon[kShinchiku], folder + QStringLiteral("shintiku.gif"));
    } catch (const std::exception& e) {
        showIconError(e, this);
    }
}

#pragma once
// What the property register asks of the features above property: the agent register of
// a contact field's agent, the REINS import over the register, the fixed-key replacer
// (the counts handed to the panorama program), the website's detail page of the
// preview and the removal of posted videos. The program installs its one instance at start; tests install a double.
// Without an instance nothing opens, a key stays as it is and the preview has no page.

#include <QString>
#include <QtGlobal>
#include <array>
#include <cstdint>

class QWidget;
class cSQLEstBuilder;

class IEstMastLinks {
public:
    virtual ~IEstMastLinks() = default;

    // The agent register for one agent: mode 1 (the register's agent field) or 2
    // (read-only), captioned name; caller is shown again and told when it closes. The
    // window that stays open, or nullptr.
    struct AgentRequest {
        QWidget* Caller = nullptr;
        int Syubetu = 0;
        int Mode = 1;
        QString GyosyaNo;
        QString GyosyaName;
        bool NotOwnerPass = false;
    };
    virtual QWidget* openAgent(const AgentRequest& request) = 0;
    // The REINS import window over the register (hidden while it is open), on the shown
    // property and the register's list builder.
    virtual void openReinsGet(QWidget* estMast, int syubetu, qint32 bukkenNo, cSQLEstBuilder* builder) = 0;
    // The text with its fixed keys replaced (cFixedKey::ReplaceKey).
    virtual QString replaceKey(const QString& text, std::int16_t selectKey, bool prevInstance) = 0;
    // The website's detail page of the property for the local preview (Html::MakeDat);
    // the page's path.
    virtual QString detailPage(std::int16_t tableFlag, const QString& bukkenNo) = 0;
    // The website's check page of one building (Html::MakeTouDat with its number) for the
    // building register's 詳細確認; the page's path, "" when none was written.
    virtual QString buildingDetailPage(const QString& touNo) { return {}; }
    // Queues the "<property number> <video id>" lines for the video plug-in
    // (cSNSHelper::DeleteData of the video app): false when the user aborted at the
    // plug-in's lock message. Errors of the list file reach the caller.
    virtual bool deleteVideos(const QString& lines) = 0;
    // Posts the property through an SNS plug-in (cSNSHelper::CreateData): app 0 Twitter,
    // 1 blog, 2 Facebook, 3 YouTube; the publish flags of 間取1-4 and 写真1-20 in label
    // order (published -1, member-only not 0). With YouTube the owner is hidden and the
    // call returns once the plug-in has ended. False when nothing was started (told).
    struct SnsPostRequest {
        int App = 0;
        qint32 BukkenNo = 0;
        qint32 BukkenClass = 0;
        std::array<std::int16_t, 4> PlanPublished{}, PlanMember{};
        std::array<std::int16_t, 20> PhotoPublished{}, PhotoMember{};
        QWidget* Owner = nullptr;
    };
    virtual bool postSns(const SnsPostRequest& request) = 0;
    // True when the video plug-in is installed (the register offers YouTube then).
    virtual bool snsVideoInstalled() = 0;

    // The installed instance (nullptr when none); the installer keeps ownership.
    static IEstMastLinks* instance();
    static void setInstance(IEstMastLinks* links);
};

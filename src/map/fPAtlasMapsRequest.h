#pragma once
// Start values of the one map window "fPAtlasMaps": the property it shows (mode 0,
// from the property register's image strip) or none (mode 1, the local information
// of the website output window), the map product code and the mode. The owner is
// FeatureRequest::menu; the window calls it back through IMapOwner. The factory
// answers the window when it opened, nullptr when it refused (the message is shown).

#include <QString>
#include <QStringView>

struct fPAtlasMapsRequest {
    static constexpr QStringView kWindow = u"fPAtlasMaps";
    // Trade kind text: empty rental pictures, any other text sales pictures.
    QString Edition;
    // The image store's prefix index (-1 none), handed on to the image viewer.
    int Symbol = -1;
    int EstNumber = 0;
    QString EstCode;
    QString EstName;
    QString EstAddress1;
    QString EstAddress2;
    int EstClass = 0;
    int ImgIndex = 9;
    bool ImgUpload = false;
    int ImgMember = 0;
    QString TempDirectory;
    QString OutputDirectory;
    int MailType = 0;
    // The property's map-service point is member-only.
    bool GMapKaiin = false;
    // 公開オプション: 0 一般, 1 メール, 2 会員, 3 ラフ.
    int BukkenKokai = 0;
    QString ProductCode;
    int Mode = 1;
};

// The property register's notice that a property's publish option (MemberOnly -1) or
// its map member-only switch (0 or 1) changed. Reaches the map window only while it
// is loaded; the factory never opens it and answers nullptr.
struct fPAtlasMapsKaiinRequest {
    static constexpr QStringView kWindow = u"fPAtlasMaps.BukkenKokai_GMapKaiin";
    int EstNumber = 0;
    int BukkenKokai = 0;
    int MemberOnly = -1;
};

// The program's end: the map window unloads (settings written, panel closed) unless it
// refuses the close, as it does while the map loads or the first positioning runs. The
// factory answers the window when it refused and stays, else nullptr (also when it was
// not loaded).
struct fPAtlasMapsUnloadRequest {
    static constexpr QStringView kWindow = u"fPAtlasMaps.unload";
};

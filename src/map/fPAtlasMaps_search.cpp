// The map window's address search bar and point input bar (the tools ID_GEOSEARCH and
// ID_GEOCODING, at most one open).

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "map/fPAtlasMaps.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/image/cExifLatLong.h"
#include "platform/os/AppEnv.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "ui/ToolBar.h"
#include "ui/Twips.h"

namespace {

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

QToolButton* closeButton(const QString& name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("×"));
    return b;
}

} // namespace

void fPAtlasMaps::buildSearchBars() {
    const int kCloseMargin = 60 / std::max<int>(1, TwipsPerPixel);
    pnlGeosearch = new QWidget(this);
    pnlGeosearch->setObjectName(QStringLiteral("pnlGeosearch"));
    auto* row = new QHBoxLayout(pnlGeosearch);
    row->setContentsMargins(4, 2, kCloseMargin, 2);  // the close button 60 twips from the right edge
    txtGeosearchText = new QLineEdit(pnlGeosearch);
    txtGeosearchText->setObjectName(QStringLiteral("txtGeosearchText"));
    txtGeosearchText->installEventFilter(this);
    labGeosearchResult = label(QStringLiteral("labGeosearchResult"), QStringLiteral("住所を入力後、検索ボタンをクリックします"),
                               pnlGeosearch);
    auto* search = button(QStringLiteral("pbGeosearch"), QStringLiteral(" 検索"), pnlGeosearch);
    auto* closeSearch = closeButton(QStringLiteral("pbGeosearchClose"), pnlGeosearch);
    row->addWidget(label(QStringLiteral("labGeosearch"), QStringLiteral("検索住所"), pnlGeosearch));
    row->addWidget(txtGeosearchText, 1);
    row->addWidget(search);
    row->addWidget(labGeosearchResult, 1);
    row->addWidget(closeSearch);
    connect(search, &QPushButton::clicked, this, &fPAtlasMaps::pbGeosearch_Click);
    connect(txtGeosearchText, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            labGeosearchResult->clear();
    });
    connect(closeSearch, &QToolButton::clicked, this,
            [this] { m_tools->setToolState(QStringLiteral("ID_GEOSEARCH"), 0); });

    pnlGeocoding = new QWidget(this);
    pnlGeocoding->setObjectName(QStringLiteral("pnlGeocoding"));
    auto* input = new QHBoxLayout(pnlGeocoding);
    input->setContentsMargins(4, 2, kCloseMargin, 2);  // the close button 60 twips from the right edge
    const auto coordinate = [this, parent = pnlGeocoding](const QString& name) { return coordinateBox(parent, name); };
    txtGeocodingLat = coordinate(QStringLiteral("txtGeocodingLat"));
    txtGeocodingLong = coordinate(QStringLiteral("txtGeocodingLong"));
    auto* move = button(QStringLiteral("pbGeocoding"), QStringLiteral(" 移動"), pnlGeocoding);
    auto* closeInput = closeButton(QStringLiteral("pbGeocodingClose"), pnlGeocoding);
    input->addWidget(label(QStringLiteral("labGeocodingLat"), QStringLiteral("緯度"), pnlGeocoding));
    input->addWidget(txtGeocodingLat);
    input->addWidget(label(QStringLiteral("labGeocodingLong"), QStringLiteral("経度"), pnlGeocoding));
    input->addWidget(txtGeocodingLong);
    input->addWidget(move);
    input->addWidget(label(QStringLiteral("labGeocoding"), QStringLiteral("世界測地系の度表示形式で入力してください"),
                           pnlGeocoding),
                     1);
    input->addWidget(closeInput);
    auto* exif = button(QStringLiteral("pbExifLatLong"), QStringLiteral(" Exif画像から取得"), pnlGeocoding);
    input->insertWidget(input->indexOf(move) + 1, exif);
    connect(move, &QPushButton::clicked, this, &fPAtlasMaps::pbGeocoding_Click);
    connect(exif, &QPushButton::clicked, this, &fPAtlasMaps::pbExifLatLong_Click);
    connect(closeInput, &QToolButton::clicked, this,
            [this] { m_tools->setToolState(QStringLiteral("ID_GEOCODING"), 0); });
    pnlGeosearch->hide();
    pnlGeocoding->hide();
}

// Enter searches or moves (the point boxes take digits and one "." on their KeyPress).
bool fPAtlasMaps::searchBarKey(QObject* watched, QKeyEvent* key) {
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == txtGeosearchText) {
        if (enter) {
            pbGeosearch_Click();
            return true;
        }
        return false;
    }
    if (watched != txtGeocodingLat && watched != txtGeocodingLong)
        return false;
    if (enter) {
        if (watched == txtGeocodingLat)
            txtGeocodingLong->setFocus();
        else
            pbGeocoding_Click();
        return true;
    }
    return false;
}

void fPAtlasMaps::showSearchBar(const QString& toolId, bool open) {
    QWidget* bar = toolId == u"ID_GEOSEARCH" ? pnlGeosearch : pnlGeocoding;
    QWidget* other = bar == pnlGeosearch ? pnlGeocoding : pnlGeosearch;
    QLineEdit* first = bar == pnlGeosearch ? txtGeosearchText : txtGeocodingLat;
    if (!open) {
        bar->hide();
        return;
    }
    other->hide();
    bar->show();
    first->setFocus();
}

void fPAtlasMaps::pbGeosearch_Click() {
    pnlWarning->hide();
    const QString text = txtGeosearchText->text().trimmed();
    if (text.isEmpty() || !m_Panel)
        return;
    IPAtlasPanel& p = *m_Panel;
    std::int32_t selected = -1;
    const bool found = p.SearchAddress(text, selected, false, true);
    if (found) {
        p.Currentmark();
        if (auto current = p.CurrentPoint())
            m_event_PointClicked(current->Latitude(), current->Longitude());
        const auto report = mPAtlasHelper::GeoSearchReport(p.ResultCount(), p.ResultLevel(), m_MapCode);
        labGeosearchResult->setText(report.label);
        if (!report.warning.isEmpty())
            ShowWarning(report.warning);
    } else {
        labGeosearchResult->setText(QStringLiteral("0 件ヒットしました (")
                                    + mPAtlasHelper::GetResultLevelText(p.ResultLevel(), m_MapCode) + u')');
    }
    txtGeosearchText->setFocus();
}

void fPAtlasMaps::pbGeocoding_Click() {
    const QString latText = txtGeocodingLat->text(), lonText = txtGeocodingLong->text();
    if (!latText.isEmpty() && !lonText.isEmpty() && m_Panel) {
        try {
            const std::int32_t lat = mPAtlasHelper::DegreeToMilliArcSec(leadingNumber(latText));
            const std::int32_t lon = mPAtlasHelper::DegreeToMilliArcSec(leadingNumber(lonText));
            m_Panel->MoveTo(lat, lon, false, true);
            m_Panel->Currentmark();
            if (auto current = m_Panel->CurrentPoint())
                m_event_PointClicked(current->Latitude(), current->Longitude());
        } catch (const AppError&) {
            MsgBox::show(QStringLiteral("地図の移動に失敗しました。緯度、経度の値を確認してください。"), MsgBox::vbCritical,
                         QStringLiteral("ポイント入力"), this);
        }
    }
    txtGeocodingLat->setFocus();
}

// ---- the position of a photo -------------------------------------------------------------

QString fPAtlasMaps::SelectImageFile(const QString& path) {
    if (!path.isEmpty())
        return path;
    QString folder = AppEnv::nativePath(m_LastFolder);
    if (m_LastFolder.isEmpty() || !QFileInfo(folder).isDir())
        folder = AppEnv::nativePath(ImageObject().programFolder() + ImageObject().TEMPSourcePath());
    const QString chosen = FileChooser::openFile({.title = QStringLiteral("画像ファイルを開く"),
                                                  .folder = folder,
                                                  .filter = QStringLiteral("すべてのファイル (*);;JPEG (*.jpg *.jpeg)")},
                                                 this);
    if (!chosen.isEmpty())
        AppEnv::makeAppFolderCurrent();
    return chosen;
}

void fPAtlasMaps::ExifLatLongToMsec(const cExifLatLong& position, std::int32_t& latitude, std::int32_t& longitude) {
    latitude = std::int32_t(mPAtlasHelper::DmsToMilliArcSec(position.GetLatitudeDeg(), position.GetLatitudeMin(),
                                                           position.GetLatitudeSec()));
    longitude = std::int32_t(mPAtlasHelper::DmsToMilliArcSec(position.GetLongitudeDeg(), position.GetLongitudeMin(),
                                                            position.GetLongitudeSec()));
    if (position.MapDatum().compare(QStringLiteral("tokyo"), Qt::CaseInsensitive) == 0 && m_Panel) {
        std::int32_t srcLat = latitude, srcLon = longitude;
        QString from = QStringLiteral("tokyo"), to = QStringLiteral("wgs84");
        m_Panel->ConvertDatum(srcLat, srcLon, latitude, longitude, from, to);
    }
}

void fPAtlasMaps::pbExifLatLong_Click() {
    const QString title = QStringLiteral("画像読み込み");
    setEnabled(false);
    struct Enable {
        fPAtlasMaps* w;
        ~Enable() {
            w->setEnabled(true);
            w->raise();
        }
    } enable{this};
    try {
        // One dialog serves both settings of OldDialog here.
        const QString file = SelectImageFile(QString());
        if (file.isEmpty())
            return;
        m_LastFolder = QFileInfo(file).absolutePath() + u'/';
        QImageReader reader(file);
        QFile in(file);
        if (!reader.canRead() || !in.open(QIODevice::ReadOnly)) {
            MsgBox::show(QStringLiteral("ファイルオープン時にエラーが発生しました。\nエラーコード：")
                             + QString::number(int(reader.error())),
                         MsgBox::vbCritical, title, this);
            return;
        }
        mPAtlasHelper::ImageHolder holder;
        holder.kind = 1;
        holder.photo = in.readAll();
        cExifLatLong position;
        // LoadExifLatLong leaves the position untouched when the photo has no EXIF data.
        const QString untouched = QStringLiteral("\x01");
        position.setGpsVersion(untouched);
        const bool hasPosition = mPAtlasHelper::LoadExifLatLong(position, holder);
        if (!hasPosition && position.GpsVersion() == untouched) {
            MsgBox::show(QStringLiteral("このファイルはExif(付属情報付きJpeg)ではないため、GPS位置情報を取得できません。"),
                         MsgBox::vbExclamation, title, this);
            return;
        }
        if (!hasPosition) {
            MsgBox::show(QStringLiteral("このファイルにはGPS位置情報が存在しません。"), MsgBox::vbCritical, title, this);
            return;
        }
        if (!m_Panel)
            return;
        std::int32_t lat = 0, lon = 0;
        ExifLatLongToMsec(position, lat, lon);
        m_Panel->MoveTo(lat, lon, false, true);
        m_Panel->Currentmark();
        txtGeocodingLat->setText(QString::number(mShellKt::RoundUp(mPAtlasHelper::MilliArcSecToDegree(lat), 8), 'g', 15));
        txtGeocodingLong->setText(QString::number(mShellKt::RoundUp(mPAtlasHelper::MilliArcSecToDegree(lon), 8), 'g', 15));
        if (auto current = m_Panel->CurrentPoint())
            m_event_PointClicked(current->Latitude(), current->Longitude());
    } catch (const AppError& e) {
        // The window is usable again before the error is shown.
        setEnabled(true);
        raise();
        MsgBox::show(QString::number(e.number()) + u'\n' + e.description(), MsgBox::vbCritical, title, this);
    }
}

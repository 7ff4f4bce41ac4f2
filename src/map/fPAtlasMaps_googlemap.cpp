// The map window's publish panel: the property's map-service point (its row of
// 緯度経度マスタ), publishing, changing and withdrawing it, the member-only box and the
// link to the map service's page of the point.

#include <algorithm>
#include <QCheckBox>
#include <QSignalBlocker>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/shellkt/mShellKt_numbers.h"
#include "map/IMapOwner.h"
#include "map/MapPointTable.h"
#include "map/fPAtlasMaps.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/Launcher.h"
#include "ui/Twips.h"
#include "platform/vb/AppError.h"

namespace {

const QString kTitle = QStringLiteral("Googleマップ公開");

// A coordinate text of the window: at most 15 significant digits, no trailing zeros.
QString degreeText(double value) { return QString::number(value, 'g', 15); }

// Degrees taken from the map: rounded away from zero to 8 decimals.
QString mapDegreeText(std::int32_t milliArcSec) {
    // One milliarcsecond is 1/3,600,000 degree, about 0.00000028, so 8 decimals are fine enough to
    // tell neighbouring map units apart. Three integer digits plus 8 decimals make 11 digits,
    // which stays within the 15 that degreeText keeps.
    return degreeText(mShellKt::RoundUp(mPAtlasHelper::MilliArcSecToDegree(milliArcSec), 8));
}

// Reads the box as it stands now, saved or not; the publish, move and change commands test the
// result against 0 before they use it.
double boxValue(const QLineEdit* box) { return fPAtlasMaps::leadingNumber(box->text()); }

// The Tag property holds the coordinate text as last read from or written to the row, so box
// against tag shows whether the user has an unsaved edit. A tag that was never set reads as an
// empty string.
double tagValue(const QLineEdit* box) { return fPAtlasMaps::leadingNumber(box->property("Tag").toString()); }

void setTag(QLineEdit* box, const QString& tag) { box->setProperty("Tag", tag); }

// The callers' titles end in (R), (W) or (D), which tells a failed read, write or delete apart in
// the message.
void showDbError(const AppError& e, const QString& title, QWidget* parent) {
    MsgBox::show(QString::number(e.number()) + QLatin1Char('\n') + e.description(), MsgBox::vbCritical, title, parent);
}

} // namespace

// frGooglemapTools must already carry a QVBoxLayout, because the cast below is unchecked. The
// widgets are created with a parent, so Qt deletes them together with the frame.
void fPAtlasMaps::buildGooglemapPanel() {
    auto* v = static_cast<QVBoxLayout*>(frGooglemapTools->layout());
    auto* pnlGooglemap = new QWidget(frGooglemapTools);
    pnlGooglemap->setObjectName(QStringLiteral("pnlGooglemap"));
    auto* row = new QHBoxLayout(pnlGooglemap);
    row->setContentsMargins(0, 0, 0, 0);
    pbGooglemapPublish = new QPushButton(QStringLiteral(" 公開する"), pnlGooglemap);
    pbGooglemapPublish->setObjectName(QStringLiteral("pbGooglemapPublish"));
    pbGooglemapSecret = new QPushButton(QStringLiteral(" 公開停止"), pnlGooglemap);
    pbGooglemapSecret->setObjectName(QStringLiteral("pbGooglemapSecret"));
    row->addWidget(pbGooglemapPublish);
    row->addWidget(pbGooglemapSecret);
    v->addWidget(pnlGooglemap);

    auto* labGooglemapLabel = new QLabel(QStringLiteral("表示文字"), frGooglemapTools);
    labGooglemapLabel->setObjectName(QStringLiteral("labGooglemapLabel"));
    txtGooglemapText = new QLineEdit(frGooglemapTools);
    txtGooglemapText->setObjectName(QStringLiteral("txtGooglemapText"));
    // the display text reaches to 90 twips from the header's right edge
    auto* textPair = captionAbove(labGooglemapLabel, txtGooglemapText);
    // Twips become pixels by integer division: at 15 twips per pixel the right margin is 90 / 15 =
    // 6 pixels. The lower bound of 1 prevents a division by zero.
    textPair->setContentsMargins(0, 0, 90 / std::max<int>(1, TwipsPerPixel), 0);
    v->addLayout(textPair);

    frGooglemap = new QWidget(frGooglemapTools);
    frGooglemap->setObjectName(QStringLiteral("frGooglemap"));
    auto* grid = new QGridLayout(frGooglemap);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto coordinate = [this, parent = frGooglemap](const QString& name) { return coordinateBox(parent, name); };
    txtGooglemapLat = coordinate(QStringLiteral("txtGooglemapLat"));
    txtGooglemapLong = coordinate(QStringLiteral("txtGooglemapLong"));
    auto* labLat = new QLabel(QStringLiteral("緯度"), frGooglemap);
    labLat->setObjectName(QStringLiteral("labGooglemapLat"));
    auto* labLong = new QLabel(QStringLiteral("経度"), frGooglemap);
    labLong->setObjectName(QStringLiteral("labGooglemapLong"));
    const auto button = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, frGooglemap);
        b->setObjectName(name);
        return b;
    };
    pbGooglemapCurrent = button(QStringLiteral("pbGooglemapCurrent"), QStringLiteral(" ｸﾘｯｸ位置取得"));
    pbGooglemapMove = button(QStringLiteral("pbGooglemapMove"), QStringLiteral(" 移動"));
    pbGooglemapChange = button(QStringLiteral("pbGooglemapChange"), QStringLiteral(" 変更"));
    labGooglemapConfirm = new QLabel(QStringLiteral("<u>このポイントをGoogleマップで確認</u>"), frGooglemap);
    labGooglemapConfirm->setObjectName(QStringLiteral("labGooglemapConfirm"));
    // QLabel has no clicked signal, so the window watches the label's events through its own event
    // filter.
    labGooglemapConfirm->installEventFilter(this);
    grid->addWidget(labLat, 0, 0);
    grid->addWidget(txtGooglemapLat, 0, 1);
    grid->addWidget(labLong, 1, 0);
    grid->addWidget(txtGooglemapLong, 1, 1);
    grid->addWidget(pbGooglemapCurrent, 2, 0, 1, 2);
    grid->addWidget(pbGooglemapMove, 3, 0);
    grid->addWidget(pbGooglemapChange, 3, 1);
    grid->addWidget(labGooglemapConfirm, 4, 0, 1, 2);
    v->addWidget(frGooglemap);

    chkGoogleKaiin = new QCheckBox(QStringLiteral("Googleマップを会員公開にする"), frGooglemapTools);
    chkGoogleKaiin->setObjectName(QStringLiteral("chkGoogleKaiin"));
    v->addWidget(chkGoogleKaiin);
    v->addStretch(1);

    connect(pbGooglemapPublish, &QPushButton::clicked, this, &fPAtlasMaps::pbGooglemapPublish_Click);
    connect(pbGooglemapSecret, &QPushButton::clicked, this, &fPAtlasMaps::pbGooglemapSecret_Click);
    connect(pbGooglemapCurrent, &QPushButton::clicked, this, &fPAtlasMaps::pbGooglemapCurrent_Click);
    connect(pbGooglemapMove, &QPushButton::clicked, this, &fPAtlasMaps::pbGooglemapMove_Click);
    connect(pbGooglemapChange, &QPushButton::clicked, this, &fPAtlasMaps::pbGooglemapChange_Click);
    // A change of the box, by the user or by the owner's notice, is its click (a read of
    // the stored point sets it quietly).
    connect(chkGoogleKaiin, &QCheckBox::toggled, this, &fPAtlasMaps::chkGoogleKaiin_Click);
    // Has to come after all the widgets exist, since it touches the buttons, both boxes, the label
    // and the check box.
    ShowGooglemapUnpublished();
}

// The name and comment boxes take no quote (the point boxes filter on their KeyPress).
bool fPAtlasMaps::quoteKey(QObject* watched, QKeyEvent* key) {
    // The cast gives null for anything but a line edit, so any watched object may be passed in.
    // The null test keeps such an object from matching a box pointer that is itself null.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box != nullptr && (box == txtLocalinfoName || box == txtLocalinfoComment))
        return key->text() == u"'" || key->text() == u"\"";
    return false;
}

// Changes only the controls, neither the row nor the owner's flag, so callers switch to it once
// the point is known to be stored.
void fPAtlasMaps::ShowGooglemapPublished() {
    pbGooglemapPublish->setEnabled(false);
    pbGooglemapSecret->setEnabled(true);
    txtGooglemapLat->setReadOnly(false);
    txtGooglemapLong->setReadOnly(false);
    // The casts give the braced list one element type; with mixed widget pointers the loop would
    // not compile.
    for (QWidget* w : {static_cast<QWidget*>(pbGooglemapMove), static_cast<QWidget*>(pbGooglemapChange),
                       static_cast<QWidget*>(pbGooglemapCurrent), static_cast<QWidget*>(labGooglemapConfirm),
                       static_cast<QWidget*>(chkGoogleKaiin)})
        w->setVisible(true);
}

// With the boxes read-only, coordinates arrive by map click instead of typing. Hiding the check
// box also disarms chkGoogleKaiin_Click, which returns early while the box is hidden.
void fPAtlasMaps::ShowGooglemapUnpublished() {
    pbGooglemapPublish->setEnabled(true);
    pbGooglemapSecret->setEnabled(false);
    txtGooglemapLat->setReadOnly(true);
    txtGooglemapLong->setReadOnly(true);
    for (QWidget* w : {static_cast<QWidget*>(pbGooglemapMove), static_cast<QWidget*>(pbGooglemapChange),
                       static_cast<QWidget*>(pbGooglemapCurrent), static_cast<QWidget*>(labGooglemapConfirm),
                       static_cast<QWidget*>(chkGoogleKaiin)})
        w->setVisible(false);
}

// ---- the row ----------------------------------------------------------------------

bool fPAtlasMaps::ReadGooglemapPoint() {
    try {
        // False means either no row or a database error, and only the error shows a message. In
        // both of these cases the boxes, tags and point keep their earlier contents.
        const std::optional<MapPointRow> row = MapPointTable::ReadPropertyPoint(EstNumber);
        if (!row)
            return false;
        txtGooglemapLat->setText(degreeText(row->Latitude));
        // The tag is copied from the box rather than formatted again, so both parse to the same
        // double and the change command can compare them with ==.
        setTag(txtGooglemapLat, txtGooglemapLat->text());
        txtGooglemapLong->setText(degreeText(row->Longitude));
        setTag(txtGooglemapLong, txtGooglemapLong->text());
        m_GooglemapPoint->setID(row->ID);
        // The row holds degrees while the map point holds whole milliarcseconds: 35.5 degrees is
        // 35.5 × 3,600,000 = 127,800,000.
        m_GooglemapPoint->setLatitude(mPAtlasHelper::DegreeToMilliArcSec(row->Latitude));
        m_GooglemapPoint->setLongitude(mPAtlasHelper::DegreeToMilliArcSec(row->Longitude));
        {
            // The box only shows the stored state here: no click handling, no edit date.
            const QSignalBlocker quiet(chkGoogleKaiin);
            // The tick comes from GMapKaiin, not from the row read above. Without the blocker a
            // differing value would fire toggled and write the row straight back.
            chkGoogleKaiin->setChecked(GMapKaiin);
        }
        return true;
    } catch (const AppError& e) {
        showDbError(e, QStringLiteral("Googleマップ公開(R)"), this);
        return false;
    }
}

// Shared by publishing, changing and the member-only box. It reports its own errors, so callers
// only need the result to decide whether to go on.
bool fPAtlasMaps::WriteGooglemapPoint() {
    const double lat = boxValue(txtGooglemapLat), lon = boxValue(txtGooglemapLong);
    // Checked before anything is written, so a bad figure leaves row and window as they were.
    if (!mPAtlasHelper::IsValidPosition(lat, lon)) {
        MsgBox::show(QStringLiteral("緯度または経度のポイントが異常です。"), MsgBox::vbExclamation, kTitle, this);
        return false;
    }
    try {
        // The database write comes first because it can throw; tags and point are updated only
        // after it succeeds. When the check box triggered the call, isChecked() already gives the
        // new state, as toggled fires after the change.
        const qint32 id = MapPointTable::WritePropertyPoint(EstNumber, lat, lon, chkGoogleKaiin->isChecked());
        setTag(txtGooglemapLat, txtGooglemapLat->text());
        setTag(txtGooglemapLong, txtGooglemapLong->text());
        // A non-zero ID marks the point as stored, and from then on m_event_PointClicked no longer
        // overwrites the coordinate boxes.
        m_GooglemapPoint->setID(id);
        m_GooglemapPoint->setTag(txtGooglemapText->text());
        m_GooglemapPoint->setLatitude(mPAtlasHelper::DegreeToMilliArcSec(lat));
        m_GooglemapPoint->setLongitude(mPAtlasHelper::DegreeToMilliArcSec(lon));
        if (m_Panel)
            m_Panel->GooglemapMark(m_GooglemapPoint);
    } catch (const AppError& e) {
        showDbError(e, QStringLiteral("Googleマップ公開(W)"), this);
        return false;
    }
    // Reached only after a successful write, so a rejected position or a database error leaves the
    // edit date alone.
    UpdateEditDate();
    return true;
}

bool fPAtlasMaps::DeleteGooglemapPoint() {
    try {
        // If nothing was deleted, the tags and the ID stay as they are, but the edit date is still
        // updated and the result is still true.
        if (MapPointTable::DeletePropertyPoints(EstNumber)) {
            setTag(txtGooglemapLat, QString());
            setTag(txtGooglemapLong, QString());
            // ID 0 means no stored row, which lets map clicks fill the boxes again. It is set
            // before GooglemapMark so that the panel receives the point in its new state.
            m_GooglemapPoint->setID(0);
            if (m_Panel)
                m_Panel->GooglemapMark(m_GooglemapPoint);
        }
    } catch (const AppError& e) {
        showDbError(e, QStringLiteral("Googleマップ公開(D)"), this);
        return false;
    }
    UpdateEditDate();
    return true;
}

// ---- commands -----------------------------------------------------------------------

void fPAtlasMaps::takeCurrentPoint(QLineEdit* lat, QLineEdit* lon, const QString& title) {
    // Only the two boxes are filled here; the row and the tags stay unchanged until the change
    // command stores the new position.
    if (MsgBox::show(QStringLiteral("マウスクリックした現在ポイントの緯度、経度を取得します。よろしいですか？\n\n"
                                    "取得後は「変更」ボタンをクリックしてポイントを確定してください。"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion, title, this)
        != MsgBox::vbYes)
        return;
    // The panel may be absent or may not have a clicked point yet; the boxes then keep their text.
    if (!m_Panel || !m_Panel->CurrentPoint())
        return;
    lat->setText(mapDegreeText(m_Panel->CurrentPoint()->Latitude()));
    lon->setText(mapDegreeText(m_Panel->CurrentPoint()->Longitude()));
}

void fPAtlasMaps::pbGooglemapCurrent_Click() { takeCurrentPoint(txtGooglemapLat, txtGooglemapLong, kTitle); }

void fPAtlasMaps::pbGooglemapMove_Click() {
    const double lat = boxValue(txtGooglemapLat), lon = boxValue(txtGooglemapLong);
    // Only positive degrees, north and east, are accepted; anything else ends the command without
    // a message.
    if (lat <= 0 || lon <= 0 || !m_Panel)
        return;
    try {
        // Scrolls the map to the typed position without storing anything, so the user can look at
        // a point before changing it.
        m_Panel->MoveTo(mPAtlasHelper::DegreeToMilliArcSec(lat), mPAtlasHelper::DegreeToMilliArcSec(lon), false, true);
    } catch (const AppError&) {
        MsgBox::show(QStringLiteral("地図の移動に失敗しました。緯度、経度ポイントを確認してください。"),
                     MsgBox::vbCritical, kTitle, this);
    }
}

void fPAtlasMaps::pbGooglemapChange_Click() {
    const double lat = boxValue(txtGooglemapLat), lon = boxValue(txtGooglemapLong);
    if (lat <= 0 || lon <= 0 || !m_Panel)
        return;
    // Numbers are compared, not texts, so retyping 35.5 as 35.50 counts as unchanged and asks no
    // question.
    if (lat == tagValue(txtGooglemapLat) && lon == tagValue(txtGooglemapLong)) {
        MsgBox::show(QStringLiteral("緯度、経度ポイントは変更されていません。"), MsgBox::vbInformation, kTitle, this);
        return;
    }
    if (MsgBox::show(QStringLiteral("Googleマップ公開ポイントを変更しますか？"), MsgBox::vbYesNo | MsgBox::vbQuestion,
                     kTitle, this)
        != MsgBox::vbYes)
        return;
    try {
        // The map moves before the write, so a position the map refuses with an AppError never
        // reaches the row.
        m_Panel->MoveTo(mPAtlasHelper::DegreeToMilliArcSec(lat), mPAtlasHelper::DegreeToMilliArcSec(lon), false, false);
    } catch (const AppError&) {
        MsgBox::show(QStringLiteral("地図の移動に失敗しました。緯度、経度ポイントを確認してください。"),
                     MsgBox::vbCritical, kTitle, this);
        return;
    }
    // The result can be ignored: a failure has already been shown, and the panel stays in its
    // published state either way.
    WriteGooglemapPoint();
}

void fPAtlasMaps::pbGooglemapPublish_Click() {
    if (!m_GooglemapPoint)
        return;
    // A zero in either box is taken as no point chosen. Other bad figures pass this test and are
    // caught by the position check in WriteGooglemapPoint.
    if (boxValue(txtGooglemapLat) == 0 || boxValue(txtGooglemapLong) == 0) {
        MsgBox::show(QStringLiteral("ポイントが選択されていません。公開したいポイントをクリックしてください。"),
                     MsgBox::vbExclamation, kTitle, this);
        return;
    }
    if (!WriteGooglemapPoint())
        return;
    // The owner and the controls follow only once the row is stored, so a failed write leaves the
    // panel unpublished.
    setOwnerGoogleMap(true);
    ShowGooglemapPublished();
}

void fPAtlasMaps::pbGooglemapSecret_Click() {
    if (!m_GooglemapPoint)
        return;
    // vbDefaultButton2 makes No the default answer, so a stray Enter does not withdraw the point.
    if (MsgBox::show(QStringLiteral("Googleマップへの公開を停止しますか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, kTitle, this)
        != MsgBox::vbYes)
        return;
    if (!DeleteGooglemapPoint())
        return;
    setOwnerGoogleMap(false);
    ShowGooglemapUnpublished();
    // Replays the last map click so the boxes show the current point again. This works only after
    // the delete, because the handler skips a point whose ID is not 0.
    if (m_Panel && m_Panel->CurrentPoint())
        m_event_PointClicked(m_Panel->CurrentPoint()->Latitude(), m_Panel->CurrentPoint()->Longitude());
}

void fPAtlasMaps::chkGoogleKaiin_Click() {
    // isHidden() looks at the box's own hidden flag, not at whether it is on screen, so a toggle
    // from the owner's notice still counts while a parent widget is hidden.
    if (chkGoogleKaiin->isHidden() || m_GooglemapPoint == nullptr)
        return;
    if (!WriteGooglemapPoint())
        return;
    // The owner learns the new state only after the row has taken it; without an owner for this
    // property the stored row is all that changes.
    if (IMapOwner* owner = ownerForProperty())
        owner->setGoogleMapKaiin(chkGoogleKaiin->isChecked());
}

void fPAtlasMaps::setOwnerGoogleMap(bool published) {
    if (IMapOwner* owner = ownerForProperty())
        owner->setGoogleMap(published);
}

void fPAtlasMaps::OpenMapServicePage(double latitude, double longitude) {
    if (latitude <= 0 || longitude <= 0)
        return;
    // The configured base must be an http or https address with a host; otherwise nothing is
    // opened.
    const QUrl base(m_MapServiceUrl);
    if (!base.isValid() || (base.scheme() != u"http" && base.scheme() != u"https") || base.host().isEmpty())
        return;
    QString address = m_MapServiceUrl;
    // Trailing slashes are removed because the next step adds its own, so a base with or without
    // them gives the same address.
    while (address.endsWith(u'/'))
        address.chop(1);
    // For 35.5 and 139.75 the query starts q=35.5,139.75. QString::number uses a point for
    // decimals whatever the locale, so the comma can only separate the two values.
    address += QStringLiteral("/maps?q=") + degreeText(latitude) + u',' + degreeText(longitude)
               + QStringLiteral("&z=19&hl=ja");
    Launcher::instance().openUrl(QUrl(address));
}

// ---- the clicked point --------------------------------------------------------------------

void fPAtlasMaps::m_event_PointClicked(std::int32_t latitude, std::int32_t longitude) {
    // Only a point without a stored row follows the clicks: 127,800,000 fills the latitude box
    // with 35.5. A published point's boxes are left alone.
    if (m_GooglemapPoint && m_GooglemapPoint->ID() == 0) {
        txtGooglemapLat->setText(mapDegreeText(latitude));
        txtGooglemapLong->setText(mapDegreeText(longitude));
    }
    // Tested separately from the point above, so one click can fill both pairs of boxes.
    if (m_LocalinfoPoint && m_LocalinfoPoint->ID() == 0) {
        txtLocalinfoLat->setText(mapDegreeText(latitude));
        txtLocalinfoLong->setText(mapDegreeText(longitude));
    }
}

/*
 * Manages the slides of a Flash picture show: picture files in a store folder, each with three
 * display texts and a link, listed in imagelist.lst. The folders must be set first, the output
 * side through setPosPath or ReadParam and the store through setWorkPath. ReadList loads the list
 * and passes it to RefreshList, which checks the property slides against the database, renews them
 * and drops those that may not be shown. Each slide's Action value records unsaved edits, which
 * WriteList saves and UpdateCancel takes back. A lock file in the store tells other running
 * builders that it is in use.
 */
#include "web/flash/cHpFlashManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include "core/config/SettingsFile.h"
#include "core/config/cImageObject.h"
#include "core/os/ProcessFiles.h"
#include "core/os/ProcessFolders.h"
#include "core/os/mShlwVB.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_input.h"
#include "core/syslib/SysLib_numbers.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "web/mWebPages.h"

namespace {

const QString kSection = QStringLiteral("Homepage");
const QString kListFile = QStringLiteral("imagelist.lst");
const QString kLockFile = QStringLiteral(".builder.lock");
// The sub-items of a slide. Their order is part of the list file's format: they are fields 3 to 6
// of a line, counted from 0.
const QStringList kSubNames{QStringLiteral("disp1"), QStringLiteral("disp2"), QStringLiteral("disp3"), QStringLiteral("link")};

QString native(const QString& systemPath) { return AppEnv::nativePath(systemPath); }
// False for an empty path and for a folder, so callers need no check of their own.
bool isFile(const QString& systemPath) { return !systemPath.isEmpty() && QFileInfo(native(systemPath)).isFile(); }
void removeFile(const QString& systemPath) {
    if (isFile(systemPath))
        QFile::remove(native(systemPath));
}

// A name of a file directly in the slide store.
bool isPlainName(const QString& name) {
    // A name with a separator, or one of the two dot names, could lead out of the store once it is
    // appended to m_regPath.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\');
}

// A list field as whole number: empty is 0, anything else not a number a type error.
std::int32_t listNumber(const QString& field) {
    if (field.isEmpty())
        return 0;
    bool ok = false;
    // Blanks around the number are accepted, so " 12 " gives 12. A field of blanks alone is not
    // empty and ends in the type error, as does "12a".
    const int n = field.trimmed().toInt(&ok);
    if (!ok)
        throw VbError(13, QStringLiteral("型が一致しません。"), QStringLiteral("cHpFlashManager.ReadList"));
    return n;
}

// The pointer is borrowed from the slide's sub-items and is valid as long as the slide keeps that
// item. It is null when there is no item of that name.
cSubItem* subItem(cGroupItem& slide, const QString& name) {
    for (const auto& s : slide.SubItems())
        if (s->Name() == name)
            return s.get();
    return nullptr;
}
QString subText(cGroupItem& slide, const QString& name) {
    cSubItem* s = subItem(slide, name);
    return s ? s->Value().toString() : QString();
}
void setSub(cGroupItem& slide, const QString& name, const QString& value) {
    // Does nothing when the sub-item is missing, so CreateInformations has to run before the texts
    // are set.
    if (cSubItem* s = subItem(slide, name))
        s->setValue(value);
}

QString textOf(const ldb::Recordset& rs, QStringView column) { return rs.field(column).value().toString(); }
// Val reads the number at the start of the text and gives 0 for an empty one, so the callers can
// test for "greater than 0" without a separate check.
double numberOf(const ldb::Recordset& rs, QStringView column) { return VbConvert::Val(textOf(rs, column)); }
// Leaves out needless decimals: 5.0 is written as 5 and 12.5 as 12.5.
QString plainNumber(double v) { return QString::number(v, 'g', 15); }

} // namespace

cHpFlashManager::cHpFlashManager() : m_previewType(QStringLiteral("V-type シンプル")) {
    m_thumbs.GroupItems().setBaseOrder(1);
}

// Releases the lock with the object, so that a closed builder does not keep the store locked.
cHpFlashManager::~cHpFlashManager() { ReleaseBuilderLock(); }

// ---- names and paths ----

void cHpFlashManager::setPosPath(const QString& path) {
    if (path.isEmpty())
        return;
    // The path is kept even if the file does not exist, so WriteParam saves it back. The names and
    // folders below change only for an existing file.
    m_posPath = path;
    if (!isFile(path))
        return;
    if (EditionType == 0)
        m_editionName = QStringLiteral("chintai");
    else if (EditionType == 1)
        m_editionName = QStringLiteral("baibai");
    // With edition 0, D:\tp\c_simple.swf gives the output folder D:\tp\chintai\, the name c_simple
    // and the XML name simple.
    const int slash = qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    m_outSwfPath = path.left(slash + 1) + m_editionName + u'\\';
    m_outImagesPath = m_outSwfPath + QStringLiteral("images\\");
    m_outIconsPath = m_outSwfPath + QStringLiteral("icons\\");
    const QString file = path.mid(slash + 1);
    const int dot = file.lastIndexOf(u'.');
    m_swfName = dot < 0 ? file : file.left(dot);
    if (EditionType == 0 || EditionType == 1)
        m_xmlName = QString(m_swfName).remove(EditionType == 0 ? QStringLiteral("c_") : QStringLiteral("b_"), Qt::CaseSensitive);
}

QString cHpFlashManager::SwfDirectoryPath(QChar separator) const {
    // For the XML name simple, edition 0 and a slash as separator this is tp_appli/simple/chintai.
    return QStringLiteral("tp_appli") + separator + m_xmlName + separator + m_editionName;
}

void cHpFlashManager::setWorkPath(const QString& path) {
    if (path.isEmpty())
        return;
    // The closing backslash is a rule for these folder members: file names are appended to them
    // directly.
    m_workPath = path.endsWith(u'\\') ? path : path + u'\\';
    m_regPath = m_workPath + QStringLiteral("images0\\");
    // The store is created as soon as the path is set, so the list, the pictures and the lock file
    // have a folder to go into.
    mShlwVB::MakeSureDirectoryPathExists(m_regPath);
}

QString cHpFlashManager::PreviewRoot() const { return ProcessFolders::path(QStringLiteral("flashpreview")); }

QString cHpFlashManager::WorkSwfPath() const { return PreviewRoot() + SwfDirectoryPath(u'/'); }

QString cHpFlashManager::WorkImagesPath() const { return WorkSwfPath() + QStringLiteral("/images"); }

// ---- settings ----

bool cHpFlashManager::ReadParam() {
    if (SysPath.isEmpty())
        throw VbError(17, QStringLiteral("要求された処理を実行できません。"), QStringLiteral("cHpFlashManager.ReadParam"));
    const SettingsFile ini(SysPath);
    // Has to come before the preview settings, because setPosPath derives the folder in which
    // param.ini is looked up.
    setPosPath(ini.readText(kSection, QStringLiteral("FlashOptionCurrent")));
    MaxCount = ini.readLong(kSection, QStringLiteral("FlashMaxCount"), 20);
    DispNullString = ini.readText(kSection, QStringLiteral("FlashDispNullString"));
    NotBusiness = ini.readLong(kSection, QStringLiteral("FlashNotBusiness"), 0) != 0;
    // Sold and stopped properties are left out unless the settings say otherwise (default 1).
    // Those under negotiation and members' properties stay in (default 0).
    NotSold = ini.readLong(kSection, QStringLiteral("FlashNotSold"), 1) != 0;
    NotStop = ini.readLong(kSection, QStringLiteral("FlashNotStop"), 1) != 0;
    NotMember = ini.readLong(kSection, QStringLiteral("FlashNotMember"), 0) != 0;
    // Without an output folder the preview type and size keep the values they had.
    if (!m_outSwfPath.isEmpty()) {
        const SettingsFile param(m_outSwfPath + QStringLiteral("param.ini"));
        // The default "***" tells a missing key from one that is present but empty: a missing key
        // gets the standard type, an empty one is taken as it is.
        const QString type = param.readText(QStringLiteral("preview"), QStringLiteral("type"), QStringLiteral("***"));
        m_previewType = type == u"***" ? QStringLiteral("V-type シンプル") : type;
        const int w = param.readLong(QStringLiteral("preview"), QStringLiteral("w"), -1);
        const int h = param.readLong(QStringLiteral("preview"), QStringLiteral("h"), -1);
        // A missing, zero or negative size falls back to 630 by 300, each side on its own.
        m_previewWidth = w > 0 ? w : 630;
        m_previewHeight = h > 0 ? h : 300;
    }
    return true;
}

bool cHpFlashManager::WriteParam() {
    if (SysPath.isEmpty())
        throw VbError(17, QStringLiteral("要求された処理を実行できません。"), QStringLiteral("cHpFlashManager.WriteParam"));
    const SettingsFile ini(SysPath);
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    // The first key the file does not take ends the save with error 75.
    const auto write = [&](const QString& key, const QString& value) {
        // The keys written before the failing one stay in the file, as each is written separately.
        IniFile::requireWritten(ini.write(kSection, key, value), QStringLiteral("cHpFlashManager.WriteParam"));
    };
    write(QStringLiteral("FlashOptionCurrent"), m_posPath);
    write(QStringLiteral("FlashMaxCount"), QString::number(MaxCount));
    write(QStringLiteral("FlashDispNullString"), DispNullString);
    write(QStringLiteral("FlashNotBusiness"), flag(NotBusiness));
    write(QStringLiteral("FlashNotSold"), flag(NotSold));
    write(QStringLiteral("FlashNotStop"), flag(NotStop));
    write(QStringLiteral("FlashNotMember"), flag(NotMember));
    return true;
}

// ---- slide list ----

bool cHpFlashManager::ReadList(bool messages) {
    const QString listPath = m_regPath + kListFile;
    // A missing list is no error: the loading is skipped and RefreshList still runs on the slides
    // already in memory.
    if (!m_regPath.isEmpty() && isFile(listPath)) {
        QFile file(native(listPath));
        if (!file.open(QIODevice::ReadOnly))
            throw VbError(75, QStringLiteral("パス名が無効です。"), QStringLiteral("cHpFlashManager.ReadList"));
        // Decoded before it is split, because in code page 932 the second byte of a two-byte
        // character can have the value of the bar that separates the fields.
        const QString text = TextCodec::fromCp932(file.readAll());
        cGroupItems& slides = m_thumbs.GroupItems();
        for (QStringView line : QStringView(text).split(u'\n')) {
            // WriteList ends the lines with CR and LF, so splitting at LF leaves a CR behind that
            // would otherwise stick to the link.
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (line.isEmpty())
                continue;
            const QStringList f = line.toString().split(u'|');
            // Fields missing at the end of a line read as empty, so shorter lines load too.
            const auto field = [&f](int i) { return i < f.size() ? f[i] : QString(); };
            // A line whose picture is no longer in the store is passed over and so drops out of
            // the file at the next WriteList.
            if (!isPlainName(f[0]) || !isFile(m_regPath + f[0]))
                continue;
            // Key and order are one above the highest in use. The list is not cleared first, so
            // slides read on top of existing ones come after them.
            const auto slide = slides.Add(QString::number(slides.MaxProperty(2) + 1), QString());
            slide->setOrder(slides.MaxProperty(1) + 1);
            // A slide read from the file counts as unchanged, which is what CanUpdate goes by.
            slide->setAction(0);
            CreateInformations(*slide);
            slide->setTag(f[0]);
            slide->setValue(m_regPath + f[0]);
            // A line with nothing but a file name is a valid slide; it gets no number, name or
            // texts.
            if (f.size() < 2)
                continue;
            // Number 120 with slot 4 gives the name 物件:120-写真1. With number 0 the name is the file
            // name without its extension.
            slide->setNumber(listNumber(field(1)));
            if (slide->Number() > 0) {
                slide->setName(QStringLiteral("物件:") + field(1));
            } else {
                const int dot = f[0].lastIndexOf(u'.');
                slide->setName(dot < 0 ? f[0] : f[0].left(dot));
            }
            slide->setUsing(listNumber(field(2)));
            if (slide->Using() > 0)
                slide->setName(slide->Name() + u'-' + ConvImageIndexToName(slide->Using()));
            // The texts are fitted again on loading, so a changed DispMaxLength applies to saved
            // slides as well. The link is taken as it stands, since a shortened one would lead
            // nowhere.
            setSub(*slide, kSubNames[0], AdjustString(field(3)));
            setSub(*slide, kSubNames[1], AdjustString(field(4)));
            setSub(*slide, kSubNames[2], AdjustString(field(5)));
            setSub(*slide, kSubNames[3], field(6));
        }
    }
    RefreshList(messages);
    return true;
}

bool cHpFlashManager::WriteList() {
    cGroupItems& slides = m_thumbs.GroupItems();
    QList<cGroupItems::Entry> dropped;
    // Actions above 3 mark dropped slides, whose files are deleted for good here. They are
    // gathered first because removing entries while walking the list would upset the loop.
    for (const auto& s : slides)
        if (s->Action() > 3)
            dropped.append(s);
    for (const auto& s : dropped) {
        removeFile(s->Value().toString());
        slides.Remove(s->Key());
    }
    slides.Replace(true);
    QString text;
    for (const auto& s : slides) {
        CreateInformations(*s);
        // The order of the fields has to match the positions ReadList uses: file name, number,
        // slot, three texts, link.
        text += s->Tag() + u'|' + QString::number(s->Number()) + u'|' + QString::number(s->Using()) + u'|'
                + subText(*s, kSubNames[0]) + u'|' + subText(*s, kSubNames[1]) + u'|' + subText(*s, kSubNames[2]) + u'|'
                + subText(*s, kSubNames[3]) + QStringLiteral("\r\n");
    }
    SafeFile::write(native(m_regPath + kListFile), TextCodec::toCp932(text), QStringLiteral("cHpFlashManager.WriteList"));
    // The marks are cleared after the file is written. If the writing throws, they remain and
    // CanUpdate still reports unsaved edits.
    for (const auto& s : slides) {
        s->setAction(0);
        for (const auto& sub : s->SubItems())
            sub->setAction(0);
    }
    return true;
}

// Adds just the sub-items that are missing, so it can be called repeatedly without doubling any or
// losing their values.
void cHpFlashManager::CreateInformations(cGroupItem& slide) const {
    for (const QString& name : kSubNames)
        if (!subItem(slide, name))
            slide.SubItems().Add(QString(), name);
}

QString cHpFlashManager::AdjustString(const QString& text) const {
    QString t = text;
    // The limit applies to the incoming text, line breaks included; 0 or less means no limit. With
    // a limit of 5, "abc", CR, LF, "def" is cut after the LF and ends up as "abc".
    if (!t.isEmpty() && DispMaxLength > 0)
        t = t.left(DispMaxLength);
    t.remove(u'\r');
    t.remove(u'\n');
    return ConvHarfKanaString(t);
}

QString cHpFlashManager::ConvHarfKanaString(const QString& text) { return SysLib::WideHalfKana(text); }

QString cHpFlashManager::AddSlash(const QString& text) { return text.endsWith(u'/') ? text : text + u'/'; }

// The slots are not in the order of the names: 1 and 2 are 間取1 and 2 while 11 and 12 are 間取3 and
// 4, and 4 to 8 are 写真1 to 5 while 13 to 27 are 写真6 to 20. Other slots, such as 3 and 9, give an
// empty name.
QString cHpFlashManager::ConvImageIndexToName(int slot) {
    if (slot == 1 || slot == 2)
        return QStringLiteral("間取") + QString::number(slot);
    if (slot >= 4 && slot <= 8)
        return QStringLiteral("写真") + QString::number(slot - 3);
    if (slot == 10)
        return QStringLiteral("動画");
    if (slot == 11 || slot == 12)
        return QStringLiteral("間取") + QString::number(slot - 8);
    if (slot >= 13 && slot <= 27)
        return QStringLiteral("写真") + QString::number(slot - 7);
    return {};
}

// Searches with the function above, so the two cannot drift apart. Slots without a name are
// skipped, so an empty name gives 0 like an unknown one.
int cHpFlashManager::ConvImageNameToIndex(const QString& name) {
    for (int slot = 1; slot <= 27; ++slot) {
        const QString n = ConvImageIndexToName(slot);
        if (!n.isEmpty() && n == name)
            return slot;
    }
    return 0;
}

// ---- database ----

QString cHpFlashManager::firstTable() const { return EditionType == 1 ? QStringLiteral("B_取扱物件") : QStringLiteral("T_取扱物件"); }
QString cHpFlashManager::secondTable() const { return EditionType == 1 ? QStringLiteral("B_不要物件") : QStringLiteral("T_不要物件"); }

// Looks the number up in both tables with one query. On true the recordset stands on the row and
// is left open for the caller to read and close; m_db has to be open already.
bool cHpFlashManager::propertyRow(std::int32_t number, ldb::Recordset& rs) {
    // The last columns differ by edition: 価格 and 土地面積 for edition 1; 賃料, 面積㎡ and タイプ otherwise.
    // GetProperty may ask only for those of its own edition.
    const QString columns = EditionType == 1
        ? QStringLiteral("物件分類,種別,HP公開,公開オプション,沿線,駅名,バス,徒歩,バス停種別,バス停名,バス停手段,バス停時間,部屋数,間取,価格,土地面積")
        : QStringLiteral("物件分類,種別,HP公開,公開オプション,沿線,駅名,バス,徒歩,バス停種別,バス停名,バス停手段,バス停時間,部屋数,間取,賃料,面積㎡,タイプ");
    const QString n = QString::number(number);
    rs = m_db.openRecordset(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + firstTable() + QStringLiteral(" WHERE 物件番号=") + n
                            + QStringLiteral(" UNION SELECT ") + columns + QStringLiteral(" FROM ") + secondTable()
                            + QStringLiteral(" WHERE 物件番号=") + n, ldb::RecordsetKind::Snapshot);
    return !rs.eof();
}

bool cHpFlashManager::FindDataExists(std::int32_t number) {
    OpenIfNone own(m_db);
    const QString n = QString::number(number);
    ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT 物件番号 FROM ") + firstTable() + QStringLiteral(" WHERE 物件番号=") + n
                                           + QStringLiteral(" UNION SELECT 物件番号 FROM ") + secondTable()
                                           + QStringLiteral(" WHERE 物件番号=") + n, ldb::RecordsetKind::Snapshot);
    const bool found = !rs.eof();
    rs.close();
    return found;
}

int cHpFlashManager::pictureOption(std::int32_t number, std::int32_t slot, int option) {
    const cImageObject& store = ImageObject();
    ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT 画像公開 FROM 画像マスタ WHERE 物件番号=") + QString::number(number)
                                               + QStringLiteral(" AND 種類=") + QString::number(store.Photo_GroupGet(slot))
                                               + QStringLiteral(" AND 表示順=") + QString::number(store.Photo_OrderNumber(slot)),
                                           ldb::RecordsetKind::Snapshot);
    // A picture without a row of its own in 画像マスタ takes over the property's publication option.
    const int p = rs.eof() ? option : int(numberOf(rs, u"画像公開"));
    rs.close();
    return p;
}

// Tells whether the property has at least one photo open to everyone: 画像公開 0, 種類 2, positions 1 to
// 20.
bool cHpFlashManager::hasGeneralPhoto(std::int32_t number) {
    ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT 物件番号 FROM 画像マスタ WHERE 物件番号=") + QString::number(number)
                                               + QStringLiteral(" AND 種類=2 AND 表示順>=1 AND 表示順<=20 AND 画像公開=0"),
                                           ldb::RecordsetKind::Snapshot);
    const bool found = !rs.eof();
    rs.close();
    return found;
}

bool cHpFlashManager::CheckDataPublish(std::int32_t number, std::int32_t slot, QString& reason) {
    // False with an empty reason means that the property was not found, and RefreshList words its
    // message accordingly.
    reason.clear();
    OpenIfNone own(m_db);
    ldb::Recordset rs;
    if (!propertyRow(number, rs))
        return false;
    // The columns are copied out before the recordset is closed; the checks below work on the
    // copies.
    const int cls = int(numberOf(rs, u"物件分類"));
    const bool published = rs.field(u"HP公開").toBool();
    const int option = int(numberOf(rs, u"公開オプション"));
    rs.close();
    const int p = pictureOption(number, slot, option);
    // Applies whatever the settings say, while the checks after it each depend on their own
    // switch. The first one that matches supplies the reason.
    if (!published || option == 1 || option == 3) {
        reason = QStringLiteral("HP未公開物件またはメール公開、ラフ公開物件");
        return false;
    }
    if (cls == 1 && NotBusiness) {
        reason = QStringLiteral("商談中物件");
        return false;
    }
    if (cls == 2 && NotSold) {
        reason = EditionType == 1 ? QStringLiteral("成約物件") : QStringLiteral("成約済物件");
        return false;
    }
    if (cls == 3 && NotStop) {
        reason = EditionType == 1 ? QStringLiteral("売止め物件") : QStringLiteral("部屋止物件");
        return false;
    }
    // A members' property or picture is refused only with NotMember set and no photo open to
    // everyone. One such photo keeps the slide in the list.
    if ((p == 1 || option == 2) && NotMember && !hasGeneralPhoto(number)) {
        reason = QStringLiteral("会員公開物件");
        return false;
    }
    return true;
}

// Gives the property's own picture for class 0 if it may be shown, and otherwise a notice picture
// from the icons folder, which setPosPath must have set. A property that was not found, or a class
// outside 0 to 3, gives an empty path.
QString cHpFlashManager::GetImagePath(std::int32_t number, std::int32_t slot) {
    OpenIfNone own(m_db);
    ldb::Recordset rs;
    if (!propertyRow(number, rs))
        return {};
    const int cls = int(numberOf(rs, u"物件分類"));
    const bool published = rs.field(u"HP公開").toBool();
    const int option = int(numberOf(rs, u"公開オプション"));
    const int kind = int(numberOf(rs, u"種別"));
    rs.close();
    const int p = pictureOption(number, slot, option);
    QString name;
    switch (cls) {
    case 0:
        if (!published || option == 1 || option == 3) {
            name = QStringLiteral("nowprinting.jpg");
        } else if (option == 2 || p == 1) {
            // Either the property or this single picture being limited to members is enough for
            // the members' notice.
            name = QStringLiteral("member.jpg");
        } else {
            cImageObject& store = ImageObject();
            store.setSymbolIndex(EditionType == 1 ? kind : -1);
            const QString path = store.ImagePath(number, slot, 0, PublishFlag::Yes, 0);
            // Checked on disk, so a path whose file is missing falls through to the placeholder.
            if (isFile(path))
                return path;
            name = QStringLiteral("nowprinting.jpg");
        }
        break;
    case 1: name = QStringLiteral("business.jpg"); break;
    case 2: name = QStringLiteral("sold.jpg"); break;
    case 3: name = QStringLiteral("stop.jpg"); break;
    default: return {};
    }
    return m_outIconsPath + name;
}

void cHpFlashManager::GetProperty(cGroupItem& slide) {
    CreateInformations(slide);
    OpenIfNone own(m_db);
    ldb::Recordset rs;
    // Without a row the slide keeps the texts it had.
    if (!propertyRow(slide.Number(), rs))
        return;
    const bool sales = EditionType == 1;
    QString station = textOf(rs, u"駅名").trimmed();
    // With bus 10 and walk 3 the station is followed by " バス10分 停歩3分", the walk being counted from
    // the bus stop. Without a bus it is " 徒歩3分".
    if (WalkMode == 0) {
        const double bus = numberOf(rs, u"バス");
        const double walk = numberOf(rs, u"徒歩");
        if (bus > 0)
            station += QStringLiteral(" バス") + plainNumber(bus) + u'分';
        if (walk > 0)
            station += (bus > 0 ? QStringLiteral(" 停歩") : QStringLiteral(" 徒歩")) + plainNumber(walk) + u'分';
    }
    QString price;
    if (sales) {
        const double v = numberOf(rs, u"価格");
        price = v > 0 ? mShellKt::FormatComma(v, 2) + QStringLiteral("万円") : QString();
    } else {
        const double v = numberOf(rs, u"賃料");
        // A rent of 0 shows the configured ZeroChinryoString, whereas a sale price of 0 is left
        // empty.
        price = v > 0 ? QStringLiteral("￥") + mShellKt::FormatComma(v, 2) : ZeroChinryoString;
    }
    const int kind = int(numberOf(rs, u"種別"));
    const auto layout = [&rs] {
        // Needs both parts: 2 and LDK give 2LDK, and if either is missing the text is empty.
        return numberOf(rs, u"部屋数") > 0 && !textOf(rs, u"間取").trimmed().isEmpty() ? textOf(rs, u"部屋数") + textOf(rs, u"間取") : QString();
    };
    const auto area = [&rs](QStringView column) {
        const double a = numberOf(rs, column);
        // The second figure is cut off, not rounded: 15.125 is written as 15.12.
        return a > 0 ? textOf(rs, column) + QStringLiteral("平米(") + plainNumber(mShellKt::RoundDown(SysLib::SquareMetersToTsubo(a), 2)) + QStringLiteral("坪)") : QString();
    };
    // The third text depends on the kind: a land area or layout for sales; a layout, an area or
    // the type for rentals. A rental kind outside 0 to 2 leaves it empty.
    QString third;
    if (sales)
        third = kind == 2 || kind == 3 ? area(u"土地面積") : layout();
    else if (kind == 0)
        third = layout();
    else if (kind == 1)
        third = area(u"面積㎡");
    else if (kind == 2)
        third = textOf(rs, u"タイプ");
    const int option = int(numberOf(rs, u"公開オプション"));
    QString link;
    // A link is made only for a property whose detail page may be shown: published, option not 1,
    // class 0 or 1, and a base address configured. Otherwise it is emptied, which also clears an
    // old one.
    if (option != 1 && rs.field(u"HP公開").toBool() && numberOf(rs, u"物件分類") <= 1 && !SyousaiLink.isEmpty()) {
        link = AddSlash(SyousaiLink);
        if (option == 2)
            link += QStringLiteral("kaiin/");
        // Number 120 of rental kind 0 with option 2 gives the base address, then kaiin/syousai/,
        // the page folder and 120ssi.html. Sales pages end in dat.html for every kind.
        link += QStringLiteral("syousai/") + AddSlash(mWebPages::GetPageFolder(slide.Number())) + QString::number(slide.Number())
                + (!sales && kind == 0 ? QStringLiteral("ssi.html") : QStringLiteral("dat.html"));
    }
    // Closed only here because the two helpers above read from the open row.
    rs.close();
    setSub(slide, kSubNames[0], AdjustString(station));
    setSub(slide, kSubNames[1], AdjustString(price));
    setSub(slide, kSubNames[2], AdjustString(third));
    setSub(slide, kSubNames[3], link);
}

// ---- refresh ----

void cHpFlashManager::RefreshList(bool messages) {
    QString list;
    {
        // The inner block ends the use of the database before the message box opens, so it is not
        // held while the user reads. Within the loop the called methods share the connection
        // opened here.
        OpenIfNone own(m_db);
        m_refreshing = true;
        // Works on a copy of the entries, since the loop removes slides from the list itself.
        const QList<cGroupItems::Entry> slides(m_thumbs.GroupItems().begin(), m_thumbs.GroupItems().end());
        try {
            for (const auto& s : slides) {
                CreateInformations(*s);
                // Slides without a property number or slot have nothing to check in the database
                // and stay as they are.
                if (s->Using() <= 0 || s->Number() <= 0)
                    continue;
                QString reason;
                // If the property is gone the second check is not run, so the reason stays empty
                // and the message reads 削除.
                if (FindDataExists(s->Number()) && CheckDataPublish(s->Number(), s->Using(), reason)) {
                    const QString picture = GetImagePath(s->Number(), s->Using());
                    // If the source file is missing the slide keeps its present picture; the texts
                    // are renewed all the same.
                    if (isFile(picture))
                        SafeFile::copy(native(picture), native(s->Value().toString()), QStringLiteral("cHpFlashManager.RefreshList"));
                    GetProperty(*s);
                    continue;
                }
                if (!list.isEmpty())
                    list += QStringLiteral("\r\n");
                list += s->Name() + (reason.isEmpty() ? QStringLiteral("削除") : QStringLiteral(" -> ") + reason);
                // The picture is deleted right away and not at the next save, so UpdateCancel
                // cannot bring this slide back.
                removeFile(s->Value().toString());
                m_thumbs.GroupItems().Remove(s->Key());
            }
        } catch (...) {
            // The flag is reset on the way out as well, so a failed refresh does not leave the
            // manager marked as busy.
            m_refreshing = false;
            throw;
        }
        m_refreshing = false;
    }
    // The output run leaves the store's other pictures to a builder that holds the lock:
    // they are its slides added since its last save.
    if (messages || m_lock || !BuilderLockHeld())
        deleteUnnamedPictures();
    if (!list.isEmpty() && messages)
        MsgBox::show(QStringLiteral("以下のデータは削除されたか、公開出来ない状態になったため選択リストから除外します。\r\n\r\n") + list,
                     MsgBox::vbInformation, QStringLiteral("選択リスト更新"));
}

void cHpFlashManager::deleteUnnamedPictures() {
    if (m_regPath.isEmpty())
        return;
    const QDir folder(native(m_regPath));
    if (!folder.exists())
        return;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        // Leaves the list file, the lock file and anything else that is no .jpg alone.
        if (!name.toLower().endsWith(QStringLiteral(".jpg")))
            continue;
        const QString path = m_regPath + name;
        bool named = false;
        // Compares with the file's present path, not the Tag, and counts dropped slides too: their
        // files have to survive until WriteList or UpdateCancel decides. Case is ignored, as in
        // Windows file names.
        for (const auto& s : m_thumbs.GroupItems())
            named = named || s->Value().toString().compare(path, Qt::CaseInsensitive) == 0;
        if (!named)
            QFile::remove(folder.filePath(name));
    }
}

bool cHpFlashManager::CanUpdate() {
    // An edited text counts as well, through the actions of the sub-items.
    for (const auto& s : m_thumbs.GroupItems())
        if (s->Action() > 0 || s->SubItems().TotalActionCount() > 0)
            return true;
    return false;
}

void cHpFlashManager::UpdateCancel() {
    cGroupItems& slides = m_thumbs.GroupItems();
    // The added slides' copies go first: a slide added again under the name of a dropped
    // one holds that name until then.
    QList<cGroupItems::Entry> added, dropped;
    for (const auto& s : slides) {
        // 2 and 3 mark slides added since the last save, 4 and 5 dropped ones. Slides with another
        // value need no file work.
        if (s->Action() == 2 || s->Action() == 3)
            added.append(s);
        else if (s->Action() == 4 || s->Action() == 5)
            dropped.append(s);
    }
    for (const auto& s : added) {
        removeFile(s->Value().toString());
        slides.Remove(s->Key());
    }
    int failed = 0;
    for (const auto& s : dropped) {
        const QString value = s->Value().toString();
        if (!isFile(value) || !isPlainName(s->Tag()))
            continue;
        // While a slide is dropped its file lies under another name, held in Value; the Tag still
        // has the original one.
        const QString target = value.left(value.lastIndexOf(u'\\') + 1) + s->Tag();
        // QFile::rename does not overwrite, so a taken name fails. The loop carries on to restore
        // as many files as possible and keeps the first error: 58 if the target exists, 75 for
        // another cause.
        if (!QFile::rename(native(value), native(target)) && failed == 0)
            failed = QFileInfo::exists(native(target)) ? 58 : 75;
    }
    if (failed != 0)
        throw VbError(failed, VbError::describe(failed), QStringLiteral("cHpFlashManager.UpdateCancel"));
}

// ---- the builder lock ----

bool cHpFlashManager::HoldBuilderLock() {
    if (m_lock)
        return true;
    if (m_regPath.isEmpty())
        return false;
    auto lock = std::make_unique<QLockFile>(native(m_regPath) + kLockFile);
    // With 0 a lock does not go stale through age, so a builder that stays open for hours keeps
    // it. QLockFile still recognises a lock whose process on this computer has ended.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    // Stored after success only, because a set m_lock is what the other methods read as "this
    // builder holds the lock".
    m_lock = std::move(lock);
    return true;
}

void cHpFlashManager::ReleaseBuilderLock() {
    // May be called without a lock being held; the destructor relies on that.
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}

namespace {

// The holder of lockFile. A lock file that names nobody yet is a builder's lock being taken
// (QLockFile writes its process a moment after creating the file): lockOwner waits for the
// name, so such a lock reads as the running builder it names, never as one left behind that
// may be taken over.
cHpFlashManager::BuilderLockOwner ownerOf(const QString& lockFile) {
    cHpFlashManager::BuilderLockOwner owner;
    const ProcessFiles::LockOwner state = ProcessFiles::lockOwner(lockFile, &owner.pid, &owner.computer);
    owner.exists = state != ProcessFiles::LockOwner::Gone;
    if (!owner.exists)
        return owner;
    owner.since = QFileInfo(lockFile).lastModified();
    // Existing and named are kept apart: a file that cannot yet be attributed to a process still
    // counts as a lock.
    owner.named = state == ProcessFiles::LockOwner::Named;
    // A lock of this computer that QLockFile did not take for stale names a running builder.
    owner.thisComputer = owner.named && owner.computer == QSysInfo::machineHostName();
    return owner;
}

} // namespace

cHpFlashManager::BuilderLockOwner cHpFlashManager::BuilderLockHolder() const {
    if (m_regPath.isEmpty())
        return {};
    return ownerOf(native(m_regPath) + kLockFile);
}

bool cHpFlashManager::TakeOverBuilderLock(const BuilderLockOwner& holder) {
    if (m_lock)
        return true;
    if (m_regPath.isEmpty())
        return false;
    const QString lockFile = native(m_regPath) + kLockFile;
    // With no holder there is nothing to move aside, and the ordinary attempt decides.
    if (!holder.exists)
        return HoldBuilderLock();
    // The lock is first renamed to a private name: of two builders taking it over at
    // once only one gets it, and what it got is checked to be the lock the user was
    // asked about. Another builder's new lock is put back.
    const QString aside = ProcessFiles::privatePath(lockFile);
    if (!ProcessFiles::replace(lockFile, aside))
        return false;
    // The check is made on the renamed file, which no other builder can exchange any more under
    // the lock's usual name.
    if (!ownerOf(aside).sameAs(holder)) {
        // If the lock cannot be put back under its name, the private copy is deleted so that no
        // stray file stays in the store.
        if (ProcessFiles::placeNew(aside, lockFile) != ProcessFiles::Placed::Yes)
            QFile::remove(aside);
        return false;
    }
    QFile::remove(aside);
    // Another builder may take the freed name first, so even now the answer can be false.
    return HoldBuilderLock();
}

bool cHpFlashManager::BuilderLockHeld() const {
    if (m_lock)
        return true;
    if (m_regPath.isEmpty())
        return false;
    // Finds out by trying: if the lock can be taken, nobody holds it, and it is given back at
    // once. A failure for any other reason also counts as held, so RefreshList then keeps the
    // pictures.
    QLockFile probe(native(m_regPath) + kLockFile);
    probe.setStaleLockTime(0);
    if (!probe.tryLock(0))
        return true;
    probe.unlock();
    return false;
}

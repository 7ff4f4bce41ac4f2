// fAdvView: the toolbar atbMenu (menus, buttons, zoom), the font and colour tools of the
// appearance, the company band editor, printing and closing.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolBar>

#include "core/accounts/IStoreContext.h"
#include "core/config/SettingsPaths.h"
#include "core/config/cImageObject.h"
#include "core/dialogs/MessageWindow.h"
#include "core/dialogs/cChooseColor.h"
#include "core/dialogs/dFontSet.h"
#include "core/os/mGuid.h"
#include "core/shellkt/mShellKt_forms.h"
#include "flyer/fAdvView.h"
#include "image/cDrawItem.h"
#include "image/cDrawObject.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrintPreview.h"
#include "platform/vb/VbError.h"
#include "sheet/edit/dDrawEditRequest.h"
#include "ui/ToolBar.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"

namespace {

// All zoom tools share this group name in buildToolbar.
const QString kZoomGroup = QStringLiteral("zoom");
// The order is the cycle order of CycleZoom. m_zoomChoice is a 1-based position in this list, so 4
// means ID_Zoom_100. ToolbarCommand and CycleZoom both rely on there being seven entries, so a new
// entry also needs their limits and the zoom table changed.
const char* const kZoomTools[] = {"ID_Zoom_Page", "ID_Zoom_Width", "ID_Zoom_150", "ID_Zoom_100",
                                  "ID_Zoom_75",   "ID_Zoom_50",    "ID_Zoom_25"};

QString id(const char* text) {
    return QString::fromLatin1(text);
}

// Turns a stored colour text into a number. Empty or non-numeric text gives 0. Parsing as 64 bits
// first lets an unsigned value above the qint32 range wrap instead of failing: 4294967295 becomes
// -1, where a direct toInt would give 0.
qint32 colourNumber(const QString& text) {
    return qint32(text.trimmed().toLongLong());
}

// White as a decimal colour number, 255 * 65536 + 255 * 256 + 255. The colour editors store it
// when a colour is cleared. Passed as colourText it also serves as a non-empty text, which makes
// them open the dialog.
const QString kWhite = QStringLiteral("16777215");

} // namespace

// Builds the menus and the button band, then connects clicks to ToolbarCommand. Many tool IDs are
// put together here from a submenu ID and a suffix, and ToolbarCommand takes them apart again by
// prefix, suffix and digit. A renamed ID or suffix must therefore be changed in both methods, or
// the click does nothing.
void fAdvView::buildToolbar() {
    ToolBar& t = *m_toolBar;
    // An item: an ID and its caption; "-" a separator.
    using Items = QList<std::pair<const char*, const char*>>;
    const auto fill = [&t](const QString& popup, const Items& items) {
        for (const auto& [tool, caption] : items) {
            if (QLatin1String(tool) == QLatin1String("-"))
                t.addSeparator(popup);
            else
                t.addTool(popup, id(tool), QString::fromUtf8(caption));
        }
    };
    const auto sub = [&t](const QString& popup, const char* subId, const char* caption) {
        t.addSubPopup(popup, id(subId), QString::fromUtf8(caption));
    };
    // The left / right / both submenus and the numbered frame submenus, by suffix.
    const auto sides = [&](const QString& popup, const char* subId, const char* caption, const char* both, bool clear) {
        sub(popup, subId, caption);
        const QString s = id(subId);
        t.addTool(s, s + QLatin1String(both), QStringLiteral("両方(&B)"));
        t.addSeparator(s);
        t.addTool(s, s + QStringLiteral("_Left"), QStringLiteral("左(&L)"));
        t.addTool(s, s + QStringLiteral("_Right"), QStringLiteral("右(&R)"));
        if (clear) {
            t.addSeparator(s);
            t.addTool(s, s + QStringLiteral("_Clear"), QStringLiteral("クリア(&C)"));
        }
    };
    // Frame entries are numbered from 1 in the order of names, so the third name under
    // ID_Font4_Title becomes ID_Font4_Title_3. The font commands are recognised by a single final
    // digit, so names must not hold more than nine entries.
    const auto frames = [&](const QString& popup, const char* subId, const char* caption, const QStringList& names,
                            bool clear) {
        sub(popup, subId, caption);
        const QString s = id(subId);
        t.addTool(s, s + QStringLiteral("_All"), QStringLiteral("全て(&A)"));
        t.addSeparator(s);
        for (int k = 0; k < names.size(); ++k)
            t.addTool(s, s + QLatin1Char('_') + QString::number(k + 1),
                      names[k] + QStringLiteral("(&") + QString::number(k + 1) + QLatin1Char(')'));
        if (clear) {
            t.addSeparator(s);
            t.addTool(s, s + QStringLiteral("_Clear"), QStringLiteral("クリア(&C)"));
        }
    };
    const QStringList four = {QStringLiteral("左上"), QStringLiteral("左下"), QStringLiteral("右上"), QStringLiteral("右下")};
    const QStringList eight = {QStringLiteral("左上"), QStringLiteral("左中"), QStringLiteral("左下"), QStringLiteral("中上"),
                               QStringLiteral("中中"), QStringLiteral("中下"), QStringLiteral("右上"), QStringLiteral("右中")};

    t.addMenuHeading(QStringLiteral("ID_File"), QStringLiteral("ﾌｧｲﾙ(&F)"));
    t.addMenuHeading(QStringLiteral("ID_Edit"), QStringLiteral("編集(&E)"));
    t.addMenuHeading(QStringLiteral("ID_View"), QStringLiteral("表示(&D)"));
    fill(QStringLiteral("ID_File"), {{"ID_Export", "名前を付けて保存(&E)"}, {"-", ""}, {"ID_Mail", "メール(&M)"}, {"-", ""},
                                     {"ID_Print", "印刷(&P)"}, {"-", ""}, {"ID_Close", "戻る(&C)"}});

    const QString edit = QStringLiteral("ID_Edit");
    // The three colour submenus share one caption, as do the three band entries below. Only the
    // digit in the ID, the number of frames, tells them apart.
    sub(edit, "ID_Color2_Menu", "色編集(&H)");
    sub(edit, "ID_Color4_Menu", "色編集(&H)");
    sub(edit, "ID_Color8_Menu", "色編集(&H)");
    sub(edit, "ID_Font_Menu", "フォント変更(&E)");
    fill(edit, {{"ID_DrawSet_Company2", "会社帯設定(&C)"}, {"ID_DrawSet_Company4", "会社帯設定(&C)"},
                {"ID_DrawSet_Company8", "会社帯設定(&C)"}});

    const QString fontMenu = QStringLiteral("ID_Font_Menu");
    sub(fontMenu, "ID_Font", "フォント(&F)");
    t.addSeparator(fontMenu);
    sub(fontMenu, "ID_Font_Color", "フォント色(&C)");
    const QString font = QStringLiteral("ID_Font");
    fill(font, {{"ID_Font_Title", "広告タイトル(&T)"}, {"-", ""}});
    sides(font, "ID_Font2_Item", "中枠1(&I)", "_All", false);
    sides(font, "ID_Font2_Price", "中枠2(&P)", "_All", false);
    t.addSeparator(font);
    frames(font, "ID_Font4_Title", "物件タイトル(&B)", four, false);
    t.addSeparator(font);
    frames(font, "ID_Font8_Title", "物件タイトル(&B)", eight, false);
    fill(font, {{"-", ""}, {"ID_Font_Contents", "物件情報(&B)"}, {"-", ""}, {"ID_Font_Company", "会社情報(&C)"}, {"-", ""},
                {"ID_Font_All", "一括編集(&A)"}});
    const QString fontColour = QStringLiteral("ID_Font_Color");
    sides(fontColour, "ID_Font2C_Item", "中枠1(&I)", "_All", false);
    sides(fontColour, "ID_Font2C_Price", "中枠2(&P)", "_All", false);
    t.addSeparator(fontColour);
    frames(fontColour, "ID_Font4C_Title", "物件タイトル(&B)", four, false);
    t.addSeparator(fontColour);
    frames(fontColour, "ID_Font8C_Title", "物件タイトル(&B)", eight, false);

    const QString c2 = QStringLiteral("ID_Color2_Menu");
    sides(c2, "ID_Color2_Item", "中枠1(&I)", "_Both", true);
    sides(c2, "ID_Color2_Price", "中枠2(&P)", "_Both", true);
    sides(c2, "ID_Color2_Back", "背景(&B)", "_Both", true);
    fill(c2, {{"-", ""}, {"ID_Color2_Company", "会社情報(&K)"}, {"-", ""}, {"ID_Color2_All", "一括編集(&A)"}, {"-", ""},
              {"ID_Color2_Clear", "クリア(&C)"}});
    // The menus for four and eight frames have the same structure, so one pass builds each. The
    // pass for 4 yields IDs such as ID_Color4_Title_1 and ID_Color4_Details_Clear.
    for (const auto& [menu, names] : {std::pair{4, four}, std::pair{8, eight}}) {
        const QString m = QStringLiteral("ID_Color%1_Menu").arg(menu);
        const QByteArray title = QStringLiteral("ID_Color%1_Title").arg(menu).toLatin1();
        const QByteArray details = QStringLiteral("ID_Color%1_Details").arg(menu).toLatin1();
        frames(m, title.constData(), "タイトル(&T)", names, true);
        frames(m, details.constData(), "詳細(&D)", names, true);
        t.addSeparator(m);
        t.addTool(m, QStringLiteral("ID_Color%1_Company").arg(menu), QStringLiteral("会社情報(&K)"));
        t.addSeparator(m);
        t.addTool(m, QStringLiteral("ID_Color%1_All").arg(menu), QStringLiteral("一括編集(&A)"));
        t.addSeparator(m);
        t.addTool(m, QStringLiteral("ID_Color%1_Clear").arg(menu), QStringLiteral("クリア(&C)"));
    }

    sub(QStringLiteral("ID_View"), "ID_Zoom_Menu", "ｽﾞｰﾑ(&Z)");
    fill(QStringLiteral("ID_Zoom_Menu"), {{"ID_Zoom_Page", "ﾍﾟｰｼﾞ全体(&P)"}, {"ID_Zoom_Width", "ﾍﾟｰｼﾞ幅(&W)"}, {"-", ""},
                                          {"ID_Zoom_150", "&150%"}, {"ID_Zoom_100", "1&00%"}, {"ID_Zoom_75", "&75%"},
                                          {"ID_Zoom_50", "&50%"}, {"ID_Zoom_25", "&25%"}});
    // Runs after the zoom menu is filled, because the tools must exist before they can be given a
    // state.
    for (const char* z : kZoomTools)
        t.setTwoState(id(z), kZoomGroup);

    QToolBar* band = t.band();
    // The band shows the same tools as the File menu, so these lines have to follow the fill that
    // adds them.
    band->addAction(t.tool(QStringLiteral("ID_Print")));
    band->addAction(t.tool(QStringLiteral("ID_Mail")));
    band->addAction(t.tool(QStringLiteral("ID_Close")));
    t.addButton(QStringLiteral("ID_Zoom_Button"), QStringLiteral("ｽﾞｰﾑ(&Z)"));
    // The zoom button's own menu: asked for by a right click on the button.
    if (QWidget* button = band->widgetForAction(t.tool(QStringLiteral("ID_Zoom_Button")))) {
        // A left click on this button arrives as an ordinary toolClick and steps to the next zoom.
        // The custom policy makes Qt emit a signal for the context menu request. Its point is
        // relative to the button, hence mapToGlobal.
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, this, [this, button](const QPoint& at) {
            ToolbarMenuRequest(QStringLiteral("ID_Zoom_Button"), button->mapToGlobal(at));
        });
    }
    connect(&t, &ToolBar::toolClick, this, [this](const QString& tool) { ToolbarCommand(tool); });
}

void fAdvView::ToolbarMenuRequest(const QString& tool, const QPoint& globalPos) {
    if (tool == u"ID_Zoom_Button")
        m_toolBar->showPopup(QStringLiteral("ID_Zoom_Menu"), globalPos);
}

// Modes 3 and 4 fit the page or its width and ignore percent. Mode 0 applies percent, so (0, 75)
// shows 75 %. Any other mode switches to percent display but leaves the preview's zoom value
// alone.
void fAdvView::SetPreviewZoom(int mode, int percent) {
    switch (mode) {
    case 3: m_preview->setZoomMode(PrintPreview::ZoomMode::WholePage); break;
    case 4: m_preview->setZoomMode(PrintPreview::ZoomMode::PageWidth); break;
    default:
        m_preview->setZoomMode(PrintPreview::ZoomMode::Percent);
        if (mode == 0)
            m_preview->setZoom(percent);
        break;
    }
}

void fAdvView::CycleZoom() {
    // Steps through kZoomTools and wraps after the last one: from 4 (100 %) to 5 (75 %), from 7
    // (25 %) back to 1 (whole page). m_zoomChoice isn't written here, because the zoom branch of
    // ToolbarCommand does that when the tool is reported.
    const int next = m_zoomChoice >= 7 ? 1 : m_zoomChoice + 1;
    // The check mark on the next zoom tool; the toolbar reports that tool as chosen,
    // which applies it.
    m_toolBar->setToolState(id(kZoomTools[next - 1]), 1);
}

// Carries out one tool by its ID. Exact names and prefixes are tested first and the numbered font
// tools last, so a new ID that begins with ID_Zoom_ or ID_Color2_ is caught by those branches and
// never reaches the later ones. An ID that matches nothing is ignored.
void fAdvView::ToolbarCommand(const QString& tool) {
    if (m_redrawing)
        return;   // a colour redraw runs: the command is not taken
    AdvParameter& a = m_parameter;
    // The lists hold pointers to the members of m_parameter, so the edit methods change the stored
    // appearance directly.
    const QList<QString*> item = {&a.ItemLeft, &a.ItemRight};
    const QList<QString*> price = {&a.PriceLeft, &a.PriceRight};
    const QList<QString*> back = {&a.BackLeft, &a.BackRight};
    // Collects pointers to the first count elements of an array member. count must not exceed the
    // array's size, since nothing checks it here.
    const auto list = [](auto& array, int count) {
        QList<QString*> l;
        for (int i = 0; i < count; ++i)
            l << &array[size_t(i)];
        return l;
    };
    // Splits a numbered ID into its head and one digit: ID_Font8_Title_5 gives ID_Font8_Title and
    // 5. The numbered colour tools also have this form, but their own branches take them earlier.
    static const QRegularExpression numbered(QStringLiteral("^(ID_\\w+?)_(\\d)$"));

    if (tool == u"ID_Export") {
        ExportFlyer();
    } else if (tool == u"ID_Mail") {
        MailFlyer();
    } else if (tool == u"ID_Print") {
        PrintAndClose();
    } else if (tool == u"ID_Close") {
        close();
    } else if (tool == u"ID_Zoom_Button") {
        CycleZoom();
    } else if (tool.startsWith(u"ID_Zoom_") && tool != u"ID_Zoom_Menu") {
        // Maps each tool to the mode and percent of SetPreviewZoom. The percent is 0 where the
        // mode ignores it.
        static const QHash<QString, std::pair<int, int>> zoom = {
            {QStringLiteral("ID_Zoom_Page"), {3, 0}}, {QStringLiteral("ID_Zoom_Width"), {4, 0}},
            {QStringLiteral("ID_Zoom_150"), {0, 150}}, {QStringLiteral("ID_Zoom_100"), {0, 100}},
            {QStringLiteral("ID_Zoom_75"), {0, 75}},   {QStringLiteral("ID_Zoom_50"), {0, 50}},
            {QStringLiteral("ID_Zoom_25"), {0, 25}}};
        const auto found = zoom.constFind(tool);
        if (found == zoom.constEnd())
            return;
        SetPreviewZoom(found->first, found->second);
        // Remembers the choice as a 1-based position so that CycleZoom continues from it, also
        // when the zoom was picked from the menu. ID_Zoom_75 is found at i = 4 and stored as 5.
        for (int i = 0; i < 7; ++i)
            if (tool == QLatin1String(kZoomTools[i]))
                m_zoomChoice = i + 1;
    } else if (tool == u"ID_Font_Contents") {
        EditFont(a.Contents, QString());
    } else if (tool == u"ID_Font_Company") {
        // This call passes the tool on, because EditFont must then change the face in the band
        // file too. The other calls pass an empty text.
        EditFont(a.Company, tool);
    } else if (tool == u"ID_Font_Title") {
        EditFont(a.AdvTitle, QString());
    } else if (tool == u"ID_Font_All") {
        EditAllFonts();
    } else if (tool == u"ID_Font2_Item_Left" || tool == u"ID_Font2_Item_Right") {
        EditFont(a.AdvItem2[tool.endsWith(u"Left") ? 0 : 1], QString());
    } else if (tool == u"ID_Font2_Item_All") {
        EditFontList(list(a.AdvItem2, 2));
    } else if (tool == u"ID_Font2_Price_Left" || tool == u"ID_Font2_Price_Right") {
        EditFont(a.AdvPrice2[tool.endsWith(u"Left") ? 0 : 1], QString());
    } else if (tool == u"ID_Font2_Price_All") {
        EditFontList(list(a.AdvPrice2, 2));
    } else if (tool == u"ID_Font4_Title_All") {
        EditFontList(list(a.AdvTitle4, 4));
    } else if (tool == u"ID_Font8_Title_All") {
        EditFontList(list(a.AdvTitle9, 9));
    } else if (tool == u"ID_Font2C_Item_Left" || tool == u"ID_Font2C_Item_Right") {
        EditFontColor(a.AdvItem2C[tool.endsWith(u"Left") ? 0 : 1]);
    } else if (tool == u"ID_Font2C_Item_All") {
        EditFontColorList(list(a.AdvItem2C, 2));
    } else if (tool == u"ID_Font2C_Price_Left" || tool == u"ID_Font2C_Price_Right") {
        EditFontColor(a.AdvPrice2C[tool.endsWith(u"Left") ? 0 : 1]);
    } else if (tool == u"ID_Font2C_Price_All") {
        EditFontColorList(list(a.AdvPrice2C, 2));
    } else if (tool == u"ID_Font4C_Title_All") {
        EditFontColorList(list(a.AdvTitle4C, 4));
    } else if (tool == u"ID_Font8C_Title_All") {
        EditFontColorList(list(a.AdvTitle9C, 9));
    } else if (tool.startsWith(u"ID_Color2_") && tool != u"ID_Color2_Menu") {
        // Drops the ten characters of the prefix. ID_Color2_Price_Right leaves Price_Right, which
        // splits into Price and Right and edits only the second entry of price.
        const QString rest = tool.mid(10);
        if (rest == u"Company") {
            EditCompanyColor();
        } else if (rest == u"All") {
            // White with preset false opens the dialog starting at colour 0, since several frames
            // have no single current colour. The empty text used for Clear skips the dialog and
            // sets white.
            EditTwoFrameColors(kWhite, 0, 1, false);
        } else if (rest == u"Clear") {
            EditTwoFrameColors(QString(), 0, 1, true);
        } else {
            const QStringList parts = rest.split(u'_');
            if (parts.size() != 2)
                return;
            // An unknown first part also selects back here. The test that follows rejects it
            // before the list is used.
            const QList<QString*>& l = parts[0] == u"Item" ? item : parts[0] == u"Price" ? price : back;
            if (parts[0] != u"Item" && parts[0] != u"Price" && parts[0] != u"Back")
                return;
            if (parts[1] == u"Left")
                EditColorRange(*l[0], l, 0, 0, true);
            else if (parts[1] == u"Right")
                EditColorRange(*l[1], l, 1, 1, true);
            else if (parts[1] == u"Both")
                EditColorRange(kWhite, l, 0, 1, false);
            else if (parts[1] == u"Clear")
                EditColorRange(QString(), l, 0, 1, true);
        }
    } else if ((tool.startsWith(u"ID_Color4_") && tool != u"ID_Color4_Menu") ||
               (tool.startsWith(u"ID_Color8_") && tool != u"ID_Color8_Menu")) {
        // Character 8 is the digit after ID_Color. It selects the four or the nine element arrays,
        // and last is the highest index in them.
        const bool isFour = tool[8] == u'4';
        const int last = isFour ? 3 : 8;
        const QList<QString*> titles = isFour ? list(a.Title4, 4) : list(a.Title9, 9);
        const QList<QString*> details = isFour ? list(a.Detail4, 4) : list(a.Detail9, 9);
        const QString rest = tool.mid(10);
        if (rest == u"Company") {
            EditCompanyColor();
        } else if (rest == u"All") {
            EditFrameColors(kWhite, titles, details, a.CompanyColor, 0, last, false);
        } else if (rest == u"Clear") {
            EditFrameColors(QString(), titles, details, a.CompanyColor, 0, last, true);
        } else {
            const QStringList parts = rest.split(u'_');
            if (parts.size() != 2 || (parts[0] != u"Title" && parts[0] != u"Details"))
                return;
            const QList<QString*>& l = parts[0] == u"Title" ? titles : details;
            bool isNumber = false;
            // The number in the ID is 1-based and the list is 0-based: Title_3 edits l[2]. For All
            // and Clear the conversion fails, and their branches are tested before the number is
            // looked at.
            const int k = parts[1].toInt(&isNumber);
            if (parts[1] == u"All")
                EditColorRange(kWhite, l, 0, last, false);
            else if (parts[1] == u"Clear")
                EditColorRange(QString(), l, 0, last, true);
            else if (isNumber && k >= 1 && k <= (isFour ? 4 : 8))
                EditColorRange(*l[k - 1], l, k - 1, k - 1, true);
        }
    } else if (tool == u"ID_DrawSet_Company2" || tool == u"ID_DrawSet_Company4" || tool == u"ID_DrawSet_Company8") {
        // The last character of the ID is the number of frames: 2, 4 or 8.
        EditCompanyBand(tool.right(1).toInt());
    } else if (const QRegularExpressionMatch m = numbered.match(tool); m.hasMatch()) {
        // The range of k is checked for each head, because the digit alone could be 0 or 9.
        // ID_Font4_Title_2 edits AdvTitle4[1].
        const QString head = m.captured(1);
        const int k = m.captured(2).toInt();
        if (head == u"ID_Font4_Title" && k >= 1 && k <= 4)
            EditFont(a.AdvTitle4[size_t(k - 1)], QString());
        else if (head == u"ID_Font8_Title" && k >= 1 && k <= 8)
            EditFont(a.AdvTitle9[size_t(k - 1)], QString());
        else if (head == u"ID_Font4C_Title" && k >= 1 && k <= 4)
            EditFontColor(a.AdvTitle4C[size_t(k - 1)]);
        else if (head == u"ID_Font8C_Title" && k >= 1 && k <= 8)
            EditFontColor(a.AdvTitle9C[size_t(k - 1)]);
    }
}

// ---- fonts ----

void fAdvView::EditFont(QString& value, const QString& tool) {
    // The dialog works on a copy, so the stored face stays untouched when the dialog returns
    // non-zero. A face that differs only in upper or lower case counts as unchanged and causes no
    // redraw.
    QString face = value;
    if (dFontSet::instance().OpenDlg(face, m_document->fontName()) != 0)
        return;
    if (face.compare(value, Qt::CaseInsensitive) == 0)
        return;
    m_parameterChanged = true;
    value = face;
    // The band file is rewritten before the redraw, so a redraw that reads it finds the new face.
    if (tool == u"ID_Font_Company")
        SetBandFont(face);
    Redraw();
}

void fAdvView::EditFontList(const QList<QString*>& list) {
    // One dialog serves the whole list and starts with the face of the first entry, so the list
    // must not be empty.
    QString face = *list.first();
    if (dFontSet::instance().OpenDlg(face, m_document->fontName()) != 0)
        return;
    // All entries are compared, not just the first. If the first frame has face A and the second
    // face B, confirming A is still a change and sets both to A.
    if (std::all_of(list.begin(), list.end(), [&](const QString* v) { return v->compare(face, Qt::CaseInsensitive) == 0; }))
        return;
    m_parameterChanged = true;
    for (QString* v : list)
        *v = face;
    Redraw();
}

void fAdvView::EditAllFonts() {
    AdvParameter& a = m_parameter;
    // Contents and company fonts belong to every layout. The layout in use adds its own:
    // m_frameType 1 is two frames, 2 is four and 3 is eight, as in RedrawLayout. The dialog starts
    // with the face of the first frame; with another type it starts with an empty face.
    QList<QString*> fonts = {&a.Contents, &a.Company};
    QString face;
    if (m_frameType == 1) {
        face = a.AdvItem2[0];
        fonts << &a.AdvItem2[0] << &a.AdvItem2[1] << &a.AdvPrice2[0] << &a.AdvPrice2[1];
    } else if (m_frameType == 2) {
        face = a.AdvTitle4[0];
        fonts << &a.AdvTitle;
        for (QString& f : a.AdvTitle4)
            fonts << &f;
    } else if (m_frameType == 3) {
        face = a.AdvTitle9[0];
        fonts << &a.AdvTitle;
        for (QString& f : a.AdvTitle9)
            fonts << &f;
    }
    if (dFontSet::instance().OpenDlg(face, m_document->fontName()) != 0)
        return;
    if (std::all_of(fonts.begin(), fonts.end(), [&](const QString* v) { return v->compare(face, Qt::CaseInsensitive) == 0; }))
        return;
    m_parameterChanged = true;
    for (QString* v : fonts)
        *v = face;
    // The company font is among those just changed, so the band file has to follow, as in
    // EditFont.
    SetBandFont(face);
    Redraw();
}

void fAdvView::SetBandFont(const QString& face) {
    // Without a band file there is nothing to convert, and the new face then lives only in
    // m_parameter.
    if (m_bandFile.isEmpty() || !QFileInfo(AppEnv::nativePath(m_bandFile)).isFile())
        return;
    cDrawObject objects;
    objects.setAPLSourcePath(ImageObject().programFolder());
    objects.setFileName(m_bandFile);
    objects.ReadDrawFile(false);
    // Items are numbered from 1. For objects of type 1 the path holds the name of the font, which
    // is also how DrawItemText reads it; other objects keep their path.
    for (int i = 1; i <= objects.Count(); ++i)
        if (const cDrawObject::Item_t item = objects.Item(i); item->ObjectType() == 1)
            item->setPath(face);
    objects.WriteDrawFile();   // written whole: a failure keeps the old band
}

// ---- colours ----

bool fAdvView::ChooseFlyerColor(qint32& colour, bool preset) {
    cChooseColor dialog;
    dialog.setFileName(SettingsPaths::systemFile(QStringLiteral("SysInf.ini")));
    dialog.setColor(preset ? colour : 0);
    dialog.setFlags(3);
    if (!dialog.ShowColor(this, false))
        return true;
    colour = dialog.Color();
    return false;
}

// Must be called before the new text is stored, otherwise both sides are equal and the change is
// missed. It only ever sets the flag, so an earlier change isn't lost when a later value is the
// same.
void fAdvView::MarkChanged(const QString& stored, const QString& text) {
    if (stored != text)
        m_parameterChanged = true;
}

void fAdvView::EditFontColor(QString& value) {
    qint32 colour = colourNumber(value);
    // Remembered because the dialog overwrites colour. Accepting the same colour again leaves the
    // flag alone and skips the redraw.
    const qint32 before = colour;
    if (ChooseFlyerColor(colour, true) || colour == before)
        return;
    m_parameterChanged = true;
    value = QString::number(colour);
    RedrawAfterColorChange();
}

void fAdvView::EditFontColorList(const QList<QString*>& list) {
    // The frames may have different colours, so the dialog starts at 0 and not at one of them.
    qint32 colour = 0;
    if (ChooseFlyerColor(colour, true))
        return;
    // Compared as numbers, so texts that differ only in surrounding blanks or leading zeros count
    // as the same colour.
    if (std::all_of(list.begin(), list.end(), [&](const QString* v) { return colourNumber(*v) == colour; }))
        return;
    m_parameterChanged = true;
    for (QString* v : list)
        *v = QString::number(colour);
    RedrawAfterColorChange();
}

// Sets one colour for the entries first to last of the list. An empty colourText means white
// without a dialog; any other text opens the dialog, and cancelling changes nothing. colourText
// may refer to an entry of the same list, which works because it is read before the loop writes.
void fAdvView::EditColorRange(const QString& colourText, const QList<QString*>& list, int first, int last, bool preset) {
    QString text = kWhite;
    if (!colourText.isEmpty()) {
        qint32 colour = colourNumber(colourText);
        if (ChooseFlyerColor(colour, preset))
            return;
        text = QString::number(colour);
    }
    for (int i = first; i <= last && i < list.size(); ++i) {
        MarkChanged(*list[i], text);
        *list[i] = text;
    }
    // Redraws even when every entry already had this colour; only the changed flag depends on a
    // difference.
    RedrawAfterColorChange();
}

// Works like EditColorRange, but gives the one colour to item, price and back of each side and to
// the company band. With first 0 and last 1 that makes seven values.
void fAdvView::EditTwoFrameColors(const QString& colourText, int first, int last, bool preset) {
    QString text = kWhite;
    if (!colourText.isEmpty()) {
        qint32 colour = colourNumber(colourText);
        if (ChooseFlyerColor(colour, preset))
            return;
        text = QString::number(colour);
    }
    AdvParameter& a = m_parameter;
    QString* item[] = {&a.ItemLeft, &a.ItemRight};
    QString* price[] = {&a.PriceLeft, &a.PriceRight};
    QString* back[] = {&a.BackLeft, &a.BackRight};
    for (int i = std::max(first, 0); i <= last && i < 2; ++i)
        for (QString* v : {item[i], price[i], back[i]}) {
            MarkChanged(*v, text);
            *v = text;
        }
    MarkChanged(a.CompanyColor, text);
    a.CompanyColor = text;
    RedrawAfterColorChange();
}

// The counterpart for four and eight frames: titles, details and the company colour all get the
// same value. For four frames, 0 to 3 gives eight frame values plus the company.
void fAdvView::EditFrameColors(const QString& colourText, const QList<QString*>& titles, const QList<QString*>& details,
                               QString& company, int first, int last, bool preset) {
    QString text = kWhite;
    if (!colourText.isEmpty()) {
        qint32 colour = colourNumber(colourText);
        if (ChooseFlyerColor(colour, preset))
            return;
        text = QString::number(colour);
    }
    // The bounds of both lists are checked, so a last that is too large ends the loop early
    // instead of reading past the shorter list.
    for (int i = first; i <= last && i < titles.size() && i < details.size(); ++i)
        for (QString* v : {titles[i], details[i]}) {
            MarkChanged(*v, text);
            *v = text;
        }
    MarkChanged(company, text);
    company = text;
    RedrawAfterColorChange();
}

void fAdvView::EditCompanyColor() {
    // The dialog starts at the current company colour. The text is stored after MarkChanged has
    // compared it with the old one.
    qint32 colour = colourNumber(m_parameter.CompanyColor);
    if (ChooseFlyerColor(colour, true))
        return;
    const QString text = QString::number(colour);
    MarkChanged(m_parameter.CompanyColor, text);
    m_parameter.CompanyColor = text;
    RedrawAfterColorChange();
}

// ---- redrawing, the band editor, printing ----

void fAdvView::Redraw() {
    // Prints the flyer again with the arguments kept from the last call. Changes to m_parameter
    // have to be stored before this, or the new page still shows the old appearance.
    Document_Print(m_frameType, m_categoryType, m_contents, m_titleCaption, m_deadlineDate, m_printDate, 1, false);
}

// Redraws behind a wait message. While m_redrawing is set, ToolbarCommand drops every command, so
// a click handled in the meantime can't start a second edit or close the window.
void fAdvView::RedrawAfterColorChange() {
    m_redrawing = true;
    MessageWindow::show(QStringLiteral("色を変更中．．．しばらくお待ちください"), QStringLiteral("色編集"), 2);
    mShellKt::WaitSeconds(0.1f);
    try {
        Redraw();
    } catch (...) {
        // The message and the flag are undone on an exception too. If the flag stayed set, the
        // toolbar would ignore all further commands. The exception then goes on to the caller.
        MessageWindow::close();
        m_redrawing = false;
        throw;
    }
    MessageWindow::close();
    m_redrawing = false;
}

void fAdvView::EditCompanyBand(int frames) {
    const QString band = BandFilePath(frames);
    const QString program = ImageObject().programFolder();
    QWidget* none = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this},
                         dDrawEditRequest{.EditMode = frames == 2 ? 2 : frames == 4 ? 3 : 4,
                                          .PhotoSave = false,
                                          .SystemFile = SettingsPaths::sysCfgFile(),
                                          .ColorFile = SettingsPaths::systemFile(QStringLiteral("SysInf.ini")),
                                          .Owner = this,
                                          .KeepAspect = &DrawEditKeepAspect,
                                          .Relocate = QFileInfo(AppEnv::nativePath(band)).isFile()},
                         none);
    // Drawn again from the stored arguments; the band copy, the hidden tools and the
    // changed flag stay as they are.
    RedrawLayout();
}

// Start, layout and end must run in this order, and the preview gets the document only once it is
// finished. An m_frameType other than 1 to 3 yields a document without any frames.
void fAdvView::RedrawLayout() {
    WaitPointer wait;
    StartFlyerDocument();
    if (m_frameType == 1)
        PrintTwoFrames(m_categoryType, m_contents, m_deadlineDate);
    else if (m_frameType == 2)
        PrintFourFrames(m_categoryType, m_contents, m_titleCaption, m_deadlineDate, m_printDate);
    else if (m_frameType == 3)
        PrintEightFrames(m_categoryType, m_contents, m_titleCaption, m_deadlineDate, m_printDate);
    EndFlyerDocument();
    m_preview->setDocument(m_document);
}

// Prints by way of a temporary file: the document is saved, loaded into m_printer and printed from
// there. The window closes afterwards, whether printing succeeded or not.
void fAdvView::PrintAndClose() {
    {
        WaitPointer wait;
        // The new GUID in the name keeps two print runs from using the same file.
        const QString temp = AppEnv::nativePath(ImageObject().programFolder() + QStringLiteral("Temp\\") +
                                                mGuid::CreateGuidString() + QStringLiteral("-PDoc"));
        QString error;
        bool printed = false;
        // If saving fails, loading is skipped and error keeps the reason for the message below.
        // Any result of the print dialog other than Failed counts as printed and shows no message.
        if (m_document->saveDocument(temp, &error) && m_printer->loadDocument(temp, false, &error))
            printed = PrintJob::printWithDialog(*m_printer, this, &error) != PrintJob::Result::Failed;
        // Runs on success and failure alike, so no temporary file is left behind when only the
        // loading failed.
        if (QFile::exists(temp))
            QFile::remove(temp);
        if (!printed)
            MsgBox::show(QStringLiteral("印刷できませんでした。") + (error.isEmpty() ? QString() : QStringLiteral("\r\n") + error),
                         MsgBox::vbExclamation, QStringLiteral("エラー情報"), this);
    }
    // Stands outside the inner block so that the wait pointer is gone before the window closes.
    close();
}

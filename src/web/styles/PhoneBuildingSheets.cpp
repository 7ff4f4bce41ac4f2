// The three fixed style sheets of the smartphone building pages (Html\g\css\).
#include "web/styles/HtmlStyles.h"

#include <QDir>
#include <QFileInfo>

#include "core/log/cLogger2.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "web/Html_private.h"
#include "web/SiteFiles.h"
#include "web/styles/CssSheet.h"

namespace mHpHelper {

namespace {

// The ids and classes are what the smartphone building pages and their templates use.
constexpr char16_t kCommon[] = uR"(body {
    font-family: Helvetica !important;
    color: #333333;
    margin: 0;
    -webkit-text-size-adjust: 100%;
}

#header {
    margin: 0;
    padding: 0;
}

#footer {
    margin:0;
    padding:0
}

#info_block {
    margin: 0;
    padding:10px 15px 10px 15px;
    background: linear-gradient(to bottom, #696969, #666666);
    background: -webkit-gradient(linear,left top,left bottom, from(#696969), to(#666666));
    background: -webkit-linear-gradient(top,#696969, #666666);
    background: -moz-linear-gradient(top,#696969, #666666);
}

#bottom_info {
    font-size: 12px;
}

#bottom_info ul {
    margin: 0;
    padding: 0;
    list-style: outside none none;
}

#bottom_info li {
    border-bottom: 1px solid #FFFFFF;
}

#bottom_info a {
    display: block;
    position: relative;
    padding: 10px 0 10px 5px;
    color: #FFFFFF;
    text-decoration: none;
}

#bottom_info a:after {
    display: block;
    content: "";
    position: absolute;
    margin: -4px 0 0 0;
    top: 50%;
    right: 10px;
    width: 6px;
    height: 6px;
    border-top: 2px solid #FFFFFF;
    border-right: 2px solid #FFFFFF;
    -webkit-transform: rotate(45deg);
    transform: rotate(45deg);
}

#bottom_company {
    margin: 0;
    padding: 15px 0 15px 0;
    font-size: 9px;
    color: #FFFFFF;
    text-align: center;
}

)";

constexpr char16_t kList[] = uR"(.header1 {
    background: linear-gradient(to bottom, #696969 0px, #666666 4%, #333333 100%);
    background: -webkit-gradient(linear,left top,left bottom,color-stop(0%,#696969),color-stop(4%,#666666),color-stop(100%,#333333));
    background: -webkit-linear-gradient(top,#696969 0,#666666 4%,#333333 100%);
    background: -moz-linear-gradient(top,#696969 0,#666666 4%,#333333 100%);
    display: block;
    color: #FFFFFF;
    border: 1px solid #666666;
    font-size: 13px;
    font-weight: bold;
    margin: 0;
    overflow: hidden;
    padding: 5px 2px 5px 2px;
    text-shadow: 0 1px 0 rgba(0, 0, 0, 0.5);
    text-overflow: ellipsis;
    white-space: nowrap;
}

#res_navi {
    background: none repeat scroll 0 0 #F5F5F5;
    margin: 0;
    padding: 5px 10px 5px 10px;
}

#res_navi_inner {
    display: table;
    width: 100%;
}

#counts {
    display: table-cell;
    font-size: 12px;
    color: black;
    vertical-align: middle;
}

#sort {
    display: table-cell;
    text-align: right;
    font-size: 16px;
}

#sort select {
    font-size: 16px;
}

#contents {
    border-top: 1px solid #B4B4B4;
}

#counts span {
    color: #ff8c00;
    font-size: 16px;
    font-weight: bold;
}

#contents table {
    border-bottom: 1px solid #B4B4B4;
    margin: 0px;
    border-collapse: collapse;
    width: 100%;
}

#contents img {
    border: 0 none;
}

#contents dl {
    margin: 0px;
    font-size: 12px;
    color: black;
    line-height: 22px;
}

.bukken_box {
    background: none repeat scroll 0px 0px #ffffff;
    border-radius: 5px 5px 0px 0px;
    -webkit-border-radius: 5px 5px 0px 0px;
    -moz-border-radius: 5px 5px 0px 0px;
    border: 1px solid #c4c4c4;
    box-shadow: 0px 0px 5px 0px rgba(163, 163, 163, 0.4);
    -webkit-box-shadow: 0px 0px 5px 0px rgba(163, 163, 163, 0.4);
    -moz-box-shadow: 0px 0px 5px 0px rgba(163, 163, 163, 0.4);
    margin: 5px 3px;
    padding-left: 1px;
}

.header2 {
    background: #e6e9ea;
    background: linear-gradient(to bottom, #ffffff 0px, #f9f9f9 4%, #e6e9ea 100%);
    background: -webkit-gradient(linear,left top,left bottom,color-stop(0%,#fff),color-stop(4%,#f9f9f9),color-stop(100%,#e6e9ea));
    background: -webkit-linear-gradient(top,#fff 0,#f9f9f9 4%,#e6e9ea 100%);
    background: -moz-linear-gradient(top,#fff 0,#f9f9f9 4%,#e6e9ea 100%);
    border-radius: 5px 5px 0px 0px;
    -webkit-border-radius: 5px 5px 0px 0px;
    -moz-border-radius: 5px 5px 0px 0px;
    box-shadow: 0px -2px 2px 0px rgba(196, 196, 196, 0.5) inset;
    -webkit-box-shadow: 0px -2px 2px 0px rgba(196, 196, 196, 0.5) inset;
    -moz-box-shadow: 0px -2px 2px 0px rgba(196, 196, 196, 0.5) inset;
    color: #333333;
    font-size: 13px;
    font-weight: bold;
    margin: 0px;
    overflow: hidden;
    padding: 7px 0px 7px 5px;
    text-overflow: ellipsis;
    white-space: nowrap;
}

.bukken_icon {
    background: #ff8c00;
    color: #ffffff;
    display: inline-block;
    font-size: 11px;
    font-weight: normal;
    margin: 1px 5px 1px 0px;
    padding: 2px 4px;
}

.images {
    padding: 0;
    margin: 0;
    height: 60px;
    width: 80px;
    text-align: center;
}

.price {
    font-size: 16px;
    font-weight: bold;
    color: #ff0000;
}

.link_arrow {
    background: url("../../option/link_arrow.png") no-repeat scroll right center transparent;
    padding: 5px 20px 5px 5px;
}

.no_link_arrow {
    background: url("../../option/no_link_arrow.png") no-repeat scroll right center transparent;
    padding: 5px 20px 5px 5px;
}

.icon {
    height: 20px;
}

.delete, .rename {
    width: 52px;
    height: 52px;
}

.delete button, .rename button {
    width: 50px;
    height: 50px;
    font-weight: bold;
    color: #FFFFFF;
    background: #999999;
    border: 1px solid #999999;
    text-shadow: 2px 2px 2px #666666;
    border-radius: 5px;
    -webkit-border-radius: 5px;
    -moz-border-radius: 5px;
    background: -webkit-gradient(linear, left top, left bottom, from(#CCCCCC), to(#999999));
    background: -moz-linear-gradient(top, #CCCCCC, #999999);
}

#contents a {
    text-decoration: none;
}

)";

// The sheet tou_detail.css. It reuses class names of the list sheet with other values, for example
// .header1 at 16px where the list has 13px, so a page that loaded both would show a mixture
// decided by their order. The bar before .header3 is placed absolutely and needs the heading's
// position: relative; it starts 5px from the left and is 5px wide, which leaves 5px of the 15px
// left padding before the text, and 28% at top and bottom leave it 44% of the height. The four
// span labels share one box and differ only in background colour.
constexpr char16_t kDetail[] = uR"(.header1 {
    background: linear-gradient(to bottom, #696969 0px, #666666 4%, #333333 100%);
    background: -webkit-gradient(linear,left top,left bottom,color-stop(0%,#696969),color-stop(4%,#666666),color-stop(100%,#333333));
    background: -webkit-linear-gradient(top,#696969 0,#666666 4%,#333333 100%);
    background: -moz-linear-gradient(top,#696969 0,#666666 4%,#333333 100%);
    display: block;
    border: 1px solid #666666;
    color: #ffffff;
    font-size: 16px;
    font-weight: bold;
    margin: 0;
    overflow: hidden;
    padding: 5px 2px;
    text-shadow: 0 1px 0 rgba(0, 0, 0, 0.5);
    text-overflow: ellipsis;
    white-space: nowrap;
}

.header2 {
    background: #e6e9ea;
    background: linear-gradient(to bottom, #f9f9f9, #e6e9ea);
    background: -webkit-gradient(linear,left top,left bottom, from(#f9f9f9), to(#e6e9ea));
    background: -webkit-linear-gradient(top,#f9f9f9, #e6e9ea);
    background: -moz-linear-gradient(top,#f9f9f9, #e6e9ea);
    display: block;
    border: 1px solid #b4b4b4;
    color: #ff8c00;
    font-size: 16px;
    font-weight: bold;
    margin: 0;
    overflow: hidden;
    padding: 5px 2px;
    text-shadow: 0 1px 0 #c5c5c5;
    text-overflow: ellipsis;
    white-space: nowrap;
}

.header3 {
    background: #e6e9ea;
    background: linear-gradient(to bottom, #ffffff 0px, #f9f9f9 4%, #e6e9ea 100%);
    background: -webkit-gradient(linear,left top,left bottom,color-stop(0%,#fff),color-stop(4%,#f9f9f9),color-stop(100%,#e6e9ea));
    background: -webkit-linear-gradient(top,#fff 0,#f9f9f9 4%,#e6e9ea 100%);
    background: -moz-linear-gradient(top,#fff 0,#f9f9f9 4%,#e6e9ea 100%);
    display: block;
    font-size: 16px;
    font-weight: bold;
    margin: 0;
    overflow: hidden;
    padding: 12px 0 12px 15px;
    position: relative;
    text-overflow: ellipsis;
    text-shadow: 1px 1px 1px #c0c0c0;
    border-top: 1px solid #B4B4B4;
    white-space: nowrap;
}

.header3:before {
    display: block;
    content: "";
    position: absolute;
    top: 28%;
    left: 5px;
    bottom: 28%;
    width: 5px;
    border-radius: 3px;
    -webkit-border-radius: 3px;
    -moz-border-radius: 3px;
    background: #FF8C00;
    box-shadow: 1px 1px 1px #444444 inset;
    -webkit-box-shadow: 1px 1px 1px #999999 inset;
    -moz-box-shadow: 1px 1px 1px #999999 inset;
}

#images {
    margin: 10px 0 10px 0;
    padding: 7px 2px 2px 2px;
}

#images ul {
    list-style-type:none;
    margin:0px;
    padding:0px;
    text-align: center;
}

#images li {
    margin:0px;
    padding:0px;
}

#no_images_main {
    padding: 5px;
    text-align: center;
}

.contents table {
    border-collapse: collapse;
    width: 100%;
}

.contents td {
    border: 1px solid #B4B4B4;
    padding: 5px;
    line-height: 1.43;
}

.contents label {
    white-space: pre;
}

.items {
    background-color: #eeeeee;
    color: #696969;
    font-size: 13px;
    font-weight: bold;
    width: 100px;
}

.values {
    font-size: 13px;
}

.price {
    color: #ff0000;
    font-weight: bold;
}

#map {
    display: table;
    width: 100%;
}

#map a {
    background: linear-gradient(to bottom, #696969, #666666);
    background: -webkit-gradient(linear,left top,left bottom, from(#696969), to(#666666));
    background: -webkit-linear-gradient(top,#696969, #666666);
    background: -moz-linear-gradient(top,#696969, #666666);
    border-radius: 5px;
    -webkit-border-radius: 5px;
    -moz-border-radius: 5px;
    text-shadow: 2px 2px 2px #333333;
    border: 1px solid #666666;
    display: inline-block;
    padding: 7px 2px;
    text-decoration: none;
    color: #ffffff;
    font-size: 12px;
    font-weight: bold;
    width: 100%;
    text-align: center;
}

#map_address {
    display: table-cell;
    vertical-align:middle;
}

#map_btn {
    display: table-cell;
    padding: 3px 5px;
    width: 70px;
    vertical-align: middle;
}

.image {
    margin: 10px 0 0 0;
    text-align: center;
}

.bukken_box {
    background: none repeat scroll 0px 0px #ffffff;
    border-radius: 5px 5px 5px 5px;
    -webkit-border-radius: 5px 5px 5px 5px;
    -moz-border-radius: 5px 5px 5px 5px;
    border: 1px solid #c4c4c4;
    box-shadow: 0px 0px 5px 0px rgba(163, 163, 163, 0.4);
    -webkit-box-shadow: 0px 0px 5px 0px rgba(163, 163, 163, 0.4);
    -moz-box-shadow: 0px 0px 5px 0px rgba(163, 163, 163, 0.4);
    margin: 5px 3px;
    font-size: 14px;
}

.bukken_box table {
    width: 100%;
}

.bukken_box a {
    text-decoration: none;
    color: #333333;
}

.bukken_box dl {
    margin: 0px;
    color: black;
}

.bukken_image {
    padding: 0;
    margin: 0;
    height: 60px;
    width: 80px;
    text-align: center;
}

.link_arrow {
    background: url("../../option/link_arrow.png") no-repeat scroll right center transparent;
    padding: 5px 20px 5px 5px;
}

.no_link_arrow {
    background: url("../../option/no_link_arrow.png") no-repeat scroll right center transparent;
    padding: 5px 20px 5px 5px;
}

span.kaiinbukken {
    background-color: #4636D2;
    color: #fff;
    display: block;
    margin: 0 3px 3px 0;
    padding: 3px;
    width: 58px;
    text-align: center;
}

span.shoudanbukken {
    background-color: #3D9B0E;
    color: #fff;
    display: block;
    margin: 0 3px 3px 0;
    padding: 3px;
    width: 58px;
    text-align: center;
}

span.seiyakubukken {
    background-color: #f25b63;
    color: #fff;
    display: block;
    margin: 0 3px 3px 0;
    padding: 3px;
    width: 58px;
    text-align: center;
}

span.closebukken {
    background-color: #686868;
    color: #fff;
    display: block;
    margin: 0 3px 3px 0;
    padding: 3px;
    width: 58px;
    text-align: center;
}

#inquiry {
    background-color: #808080;
    margin-bottom: 20px;
    padding: 10px 0 10px 0;
    text-align: center;
}

#inquiry button {
    font-size: 18px;
    font-weight: bold;
    color: #FFA500;
    padding: 24px 0 24px 0;
    width: 80%;
    background: #999999;
    border: 1px solid #b4b4b4;
    text-shadow: 0.5px 0.5px 0.5px #666666;
    box-shadow: none;
    border-radius: 5px;
    -webkit-border-radius: 5px;
    -moz-border-radius: 5px;
    background: -webkit-gradient(linear, left top, left bottom, from(#F3F3F3), to(#CDCDCD));
    background: -moz-linear-gradient(top, #F3F3F3, #CDCDCD);
}

.caller {
    background-color: #808080;
    padding: 15px 0 15px 0;
    text-align: center;
}

.caller button {
    font-size: 14px;
    font-weight: bold;
    color: #FFFFFF;
    padding: 5px 0 5px 0;
    width: 80%;
    background: #3563FF;
    background: -webkit-gradient(linear, left top, left bottom, from(#597EFF), to(#3563FF));
    background: -moz-linear-gradient(top, #597EFF, #3563FF);
}

)";

} // namespace

// Builds the sheets from the texts above alone: no setting is read, so each run writes the same
// content and replaces what somebody changed in the files by hand. The folder is dealt with first,
// then a table of name and text drives one loop in which a sheet is checked, filled line by line,
// logged and closed before the next begins. An error in the second sheet therefore leaves
// common.css new and the other two as they were.
void MakeTouCssPh() {
    // The folder step lies inside the try as well, so a folder that cannot be made is logged in
    // the same way as a sheet that cannot be written.
    try {
        // The closing backslash is needed, because the loop appends the bare file names directly
        // to this text.
        const QString folder = AppFolder() + QStringLiteral("Html\\g\\css\\");
        // Only the Qt folder calls take this converted form; the paths of the sheets and of the
        // log are built from folder itself. The folder is tested before mkdir because QDir::mkdir
        // also returns false for a folder that already exists, which would make each later run
        // fail. A plain file called css at this place is no folder, so mkdir is tried, fails and
        // raises error 76.
        const QString native = AppEnv::nativePath(folder);
        // One level only: Html\g\ is the start-up folder check's.
        if (!QFileInfo(native).isDir() && !QDir().mkdir(native))
            throw VbError(76, VbError::describe(76), QStringLiteral("MakeTouCssPh"));
        // The order of the rows is the order of writing. A further fixed sheet needs only its text
        // above and a row here. The pointers refer to constants that live as long as the program,
        // so nothing is copied or freed.
        const struct {
            const char16_t* name;
            // Zero-terminated text with LF line ends; the last character before the zero must be a
            // line feed, which the split below relies on.
            const char16_t* text;
        } sheets[] = {{u"common.css", kCommon}, {u"tou_list.css", kList}, {u"tou_detail.css", kDetail}};
        for (const auto& s : sheets) {
            const QString path = folder + QString::fromUtf16(s.name);
            // A read-only sheet stops the run and keeps its content; any other is replaced
            // whole, so a write that fails leaves the old sheet in place.
            SiteFiles::requireReplaceable(path, QStringLiteral("MakeTouCssPh"));
            CssSheet sheet(path);
            // s.text is a plain pointer here, so the view finds its length by searching for the
            // zero; it copies nothing and stays valid because the texts are constants.
            const QStringView text(s.text);
            // The step is missing from the loop head because the body moves at itself. A text of
            // the three lines "a {", "}" and an empty one has 7 characters with its line feeds: at
            // goes 0, 4, 6, 7 and the loop ends there, without an extra empty line at the end of
            // the sheet.
            for (qsizetype at = 0; at < text.size();) {
                // Every text has to end in a line feed. Without one the last search would give -1,
                // at would fall back to 0 and the loop would start the sheet again without end.
                const qsizetype end = text.indexOf(u'\n', at);
                // The line feed itself is left out, since the sheet puts its own CR LF after every
                // line. Two line feeds in a row give an empty piece, which is passed on too and
                // becomes the empty line between two rules.
                sheet.line(text.mid(at, end - at));
                at = end + 1;
            }
            // Logged before the sheet is put in place: if closing fails, this entry names the file
            // concerned just ahead of the WARN entry.
            Logger().InfoOut(path);
            // Puts the finished sheet in place. It is called explicitly inside the try so that an
            // error at this last step also reaches the handler; leaving the block by an exception
            // skips it, and the old sheet stays.
            sheet.close();
        }
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("MakeTouCssPh"), e);
        // The bare throw passes on the same exception object with its real type and error number,
        // for example 76; throwing e would cut it down to std::exception.
        throw;
    }
}

} // namespace mHpHelper

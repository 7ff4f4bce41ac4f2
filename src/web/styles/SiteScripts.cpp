// The fixed scripts of the site: the picture popup, the image overlay in its folder-depth
// variants and the version marker.
#include "web/styles/HtmlStyles.h"

#include "core/shellkt/mShellKt_forms.h"
#include "core/syslib/SysLib_input.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/text/TextCodec.h"

namespace mHpHelper {

namespace {

// The enlarged picture beside a list picture (jQuery, loaded before it, does the work).
constexpr char16_t kPopup[] = uR"(function popup_set() {
    jQuery(function () {
        jQuery('body').append("<div id='largePop'></div>");
        jQuery('.popup_show span.popup').hover(
            function () {
                popup_show(jQuery(this).children('img'));
            },
            function () {
                jQuery('#largePop').hide();
            }
        );
    });
}

function getScrollPositionTop() {
    return document.documentElement.scrollTop || document.body.scrollTop || jQuery(document).scrollTop();
}

function getScrollPositionLeft() {
    return document.documentElement.scrollLeft || document.body.scrollLeft || jQuery(document).scrollLeft();
}

function getClientWidth() {
    return document.documentElement.clientWidth || document.body.clientWidth;
}

function getSize(img, rHeight, rWidth) {
    var width = img.width;
    var height = img.height;
    var size = { height: height, width: width };
    if (width > rWidth) {
        var factor = rWidth / width;
        if (height * factor > rHeight) {
            size.height = rHeight;
            size.width = width * (rHeight / height);
        } else {
            size.width = rWidth;
            size.height = height * factor;
        }
    } else if (height > rHeight) {
        size.height = rHeight;
        size.width = width * (rHeight / height);
    }
    return size;
}

function popup_show(obj) {
    var position = jQuery(obj).offset();
    var src = jQuery(obj).attr('src');
    if (src.indexOf('images') != -1) {
        return;
    }
    jQuery('#largePop').css({ top: (position.top - 45) + 'px', left: (position.left + 75) + 'px' });
    var img = new Image();
    img.src = src;
    var size = getSize(img, 250, 250);
    jQuery('#largePop').show();
    jQuery('#largePop').html('<div><img style="height: ' + size.height + 'px; width: ' + size.width + 'px;" src="' + src + '" alt="Now Loading..." /></div>');
    var padding = 0;
    if (size.height < 249) {
        padding = (250 - size.height) / 2;
    }
    jQuery('#largePop img').css('padding-top', padding + 'px');
}
)";

// The image overlay; "@PREFIX@" stands for the image path prefix of the variant.
constexpr char16_t kLitebox[] = uR"(// -----------------------------------------------------------------------------------
//
//  Litebox v1.0
//  by Ryan Dunn - http://www.doknowevil.net/litebox/
//  Last Modification: 07/03/06
//
//  Source edited from Lightbox v2.02
//  by Lokesh Dhakar - http://www.huddletogether.com
//
//  Licensed under the Creative Commons Attribution 2.5 License - http://creativecommons.org/licenses/by/2.5/
//
//  Credit also due to those who have helped, inspired, and made their code available to the public.
//  Including: Scott Upton(uptonic.com), Peter-Paul Koch(quirksmode.org), Thomas Fuchs(mir.aculo.us), and others.
//
// -----------------------------------------------------------------------------------

//  Configuration
var fileLoadingImage = "@PREFIX@option/images/loading.gif";
var fileBottomNavCloseImage = "@PREFIX@option/images/closelabel.gif";
var prevImage = "@PREFIX@option/images/prev.gif";
var nextImage = "@PREFIX@option/images/next.gif";
var resizeSpeed = 6;    // controls the speed of the image resizing (1=slowest and 10=fastest)
var borderSize = 10;    // if you adjust the padding in the CSS, you will need to update this variable

//  Global Variables
var imageArray = new Array;
var activeImage;

if (resizeSpeed > 10) {
    resizeSpeed = 10;
}
if (resizeSpeed < 1) {
    resizeSpeed = 1;
}
var resizeDuration = (11 - resizeSpeed) * 100;

//  Additional methods for Element
Object.extend(Element, {
    hide: function () {
        for (var i = 0; i < arguments.length; i++) {
            var element = $(arguments[i]);
            element.style.display = 'none';
        }
    },
    show: function () {
        for (var i = 0; i < arguments.length; i++) {
            var element = $(arguments[i]);
            element.style.display = '';
        }
    },
    getWidth: function (element) {
        element = $(element);
        return element.offsetWidth;
    },
    setWidth: function (element, w) {
        element = $(element);
        element.style.width = w + "px";
    },
    getHeight: function (element) {
        element = $(element);
        return element.offsetHeight;
    },
    setHeight: function (element, h) {
        element = $(element);
        element.style.height = h + "px";
    },
    setTop: function (element, t) {
        element = $(element);
        element.style.top = t + "px";
    },
    setSrc: function (element, src) {
        element = $(element);
        element.src = src;
    },
    setInnerHTML: function (element, content) {
        element = $(element);
        element.innerHTML = content;
    }
});

//  Extending built-in Array object
Array.prototype.removeDuplicates = function () {
    for (var i = 1; i < this.length; i++) {
        if (this[i][0] == this[i - 1][0]) {
            this.splice(i, 1);
        }
    }
};

Array.prototype.empty = function () {
    this.length = 0;
};

//  Number line buttons
function changePrev() {
    myLightbox.changeImage(activeImage - 1);
    return false;
}

function changeNext() {
    myLightbox.changeImage(activeImage + 1);
    return false;
}

//  Lightbox Class Declaration
var Lightbox = Class.create();

Lightbox.prototype = {

    //  initialize(): the overlay's elements and effects; every lightbox link opens it.
    initialize: function () {
        if (!document.getElementsByTagName) {
            return;
        }
        var anchors = document.getElementsByTagName('a');
        for (var i = 0; i < anchors.length; i++) {
            var anchor = anchors[i];
            var relAttribute = String(anchor.getAttribute('rel'));
            if (anchor.getAttribute('href') && (relAttribute.toLowerCase().match('lightbox'))) {
                anchor.onclick = function () {
                    myLightbox.start(this);
                    return false;
                };
            }
        }

        var objBody = document.getElementsByTagName("body").item(0);

        var objOverlay = document.createElement("div");
        objOverlay.setAttribute('id', 'overlay');
        objOverlay.onclick = function () {
            myLightbox.end();
            return false;
        };
        objBody.appendChild(objOverlay);

        var objLightbox = document.createElement("div");
        objLightbox.setAttribute('id', 'lightbox');
        objLightbox.style.display = 'none';
        objBody.appendChild(objLightbox);

        var objImageDataContainer = document.createElement("div");
        objImageDataContainer.setAttribute('id', 'imageDataContainer');
        objImageDataContainer.className = 'clearfix';
        objLightbox.appendChild(objImageDataContainer);

        var objImageData = document.createElement("div");
        objImageData.setAttribute('id', 'imageData');
        objImageDataContainer.appendChild(objImageData);

        var objImageDetails = document.createElement("div");
        objImageDetails.setAttribute('id', 'imageDetails');
        objImageData.appendChild(objImageDetails);

        var objNumberDisplay = document.createElement("span");
        objNumberDisplay.setAttribute('id', 'numberDisplay');
        objImageDetails.appendChild(objNumberDisplay);

        var objCaption = document.createElement("span");
        objCaption.setAttribute('id', 'caption');
        objImageDetails.appendChild(objCaption);

        var objBottomNav = document.createElement("div");
        objBottomNav.setAttribute('id', 'bottomNav');
        objImageData.appendChild(objBottomNav);

        var objBottomNavCloseLink = document.createElement("a");
        objBottomNavCloseLink.setAttribute('id', 'bottomNavClose');
        objBottomNavCloseLink.setAttribute('href', '#');
        objBottomNavCloseLink.onclick = function () {
            myLightbox.end();
            return false;
        };
        objBottomNav.appendChild(objBottomNavCloseLink);

        var objBottomNavCloseImage = document.createElement("img");
        objBottomNavCloseImage.setAttribute('src', fileBottomNavCloseImage);
        objBottomNavCloseLink.appendChild(objBottomNavCloseImage);

        var objOuterImageContainer = document.createElement("div");
        objOuterImageContainer.setAttribute('id', 'outerImageContainer');
        objLightbox.appendChild(objOuterImageContainer);

        var objImageContainer = document.createElement("div");
        objImageContainer.setAttribute('id', 'imageContainer');
        objOuterImageContainer.appendChild(objImageContainer);

        var objLightboxImage = document.createElement("img");
        objLightboxImage.setAttribute('id', 'lightboxImage');
        objImageContainer.appendChild(objLightboxImage);

        var objHoverNav = document.createElement("div");
        objHoverNav.setAttribute('id', 'hoverNav');
        objImageContainer.appendChild(objHoverNav);

        var objPrevLink = document.createElement("a");
        objPrevLink.setAttribute('id', 'prevLink');
        objPrevLink.setAttribute('href', '#');
        objHoverNav.appendChild(objPrevLink);

        var objNextLink = document.createElement("a");
        objNextLink.setAttribute('id', 'nextLink');
        objNextLink.setAttribute('href', '#');
        objHoverNav.appendChild(objNextLink);

        var objLoading = document.createElement("div");
        objLoading.setAttribute('id', 'loading');
        objImageContainer.appendChild(objLoading);

        var objLoadingLink = document.createElement("a");
        objLoadingLink.setAttribute('id', 'loadingLink');
        objLoadingLink.setAttribute('href', '#');
        objLoadingLink.onclick = function () {
            myLightbox.end();
            return false;
        };
        objLoading.appendChild(objLoadingLink);

        var objLoadingImage = document.createElement("img");
        objLoadingImage.setAttribute('src', fileLoadingImage);
        objLoadingLink.appendChild(objLoadingImage);

        this.overlayFx = new fx.Opacity(objOverlay, { duration: 300 });
        this.overlayFx.hide();
        this.imageFx = new fx.Opacity(objLightboxImage, { duration: 350, onComplete: function () { myLightbox.detailsFx.custom(0, 1); } });
        this.imageFx.hide();
        this.detailsFx = new fx.Opacity(objImageDataContainer, { duration: 400, onComplete: function () { myLightbox.navFx.custom(0, 1); } });
        this.detailsFx.hide();
        this.navFx = new fx.Opacity(objHoverNav, { duration: 100 });
        this.navFx.hide();
    },

    //  start(): darkens the page, collects the pictures of the clicked link's set and shows the clicked one.
    start: function (imageLink) {
        hideSelectBoxes();

        var arrayPageSize = getPageSize();
        Element.setHeight('overlay', arrayPageSize[1]);
        this.overlayFx.custom(0, 0.8);

        imageArray = [];
        var imageNum = 0;

        if ((imageLink.getAttribute('rel') == 'lightbox')) {
            imageArray.push(new Array(imageLink.getAttribute('href'), imageLink.getAttribute('title')));
        } else {
            var anchors = document.getElementsByTagName(imageLink.tagName);
            for (var i = 0; i < anchors.length; i++) {
                var anchor = anchors[i];
                if (anchor.getAttribute('href') && (anchor.getAttribute('rel') == imageLink.getAttribute('rel'))) {
                    imageArray.push(new Array(anchor.getAttribute('href'), anchor.getAttribute('title')));
                }
            }
            imageArray.removeDuplicates();
            while (imageArray[imageNum][0] != imageLink.getAttribute('href')) {
                imageNum++;
            }
        }

        var arrayPageScroll = getPageScroll();
        var lightboxTop = arrayPageScroll[1] + (arrayPageSize[3] / 15);

        Element.setTop('lightbox', lightboxTop);
        Element.show('lightbox');

        this.changeImage(imageNum);
    },

    //  changeImage(): hides the current picture and loads the one of the index.
    changeImage: function (imageNum) {
        activeImage = imageNum;

        Element.show('loading');
        this.imageFx.hide();
        this.navFx.hide();
        this.detailsFx.hide();
        Element.hide('prevLink', 'nextLink', 'numberDisplay');

        var imgPreloader = new Image();
        imgPreloader.onload = function () {
            Element.setSrc('lightboxImage', imageArray[activeImage][0]);
            myLightbox.resizeImageContainer(imgPreloader.width, imgPreloader.height);
        };
        imgPreloader.src = imageArray[activeImage][0];
    },

    //  resizeImageContainer(): fits the box to the picture, then shows it.
    resizeImageContainer: function (imgWidth, imgHeight) {
        var wCur = Element.getWidth('outerImageContainer');
        var hCur = Element.getHeight('outerImageContainer');
        var wNew = imgWidth + (borderSize * 2);
        var hNew = imgHeight + (borderSize * 2);

        this.resizeFxH = new fx.Height('outerImageContainer', { duration: resizeDuration });
        this.resizeFxW = new fx.Width('outerImageContainer', { duration: resizeDuration, onComplete: function () { myLightbox.imageFx.custom(0, 1); } });
        this.resizeFxH.custom(hCur, hNew);
        this.resizeFxW.custom(wCur, wNew);

        // with no size change the effects end at once: a short wait keeps the redraw visible
        if ((hCur == hNew) && (wCur == wNew)) {
            if (navigator.appVersion.indexOf("MSIE") != -1) {
                pause(250);
            } else {
                pause(100);
            }
        }

        Element.setHeight('prevLink', imgHeight);
        Element.setHeight('nextLink', imgHeight);
        Element.setWidth('imageDataContainer', imgWidth + (borderSize * 2));
        Element.setWidth('hoverNav', imgWidth + (borderSize * 2));

        this.showImage();
    },

    //  showImage(): hides the loading picture and shows the details.
    showImage: function () {
        Element.hide('loading');
        myLightbox.updateDetails();
        this.preloadNeighborImages();
    },

    //  updateDetails(): the caption (as text) and, for a set, the number line with its buttons.
    updateDetails: function () {
        Element.show('caption');
        $('caption').textContent = imageArray[activeImage][1] == null ? '' : imageArray[activeImage][1];

        if (imageArray.length > 1) {
            var number = 'Image ' + (activeImage + 1) + ' of ' + imageArray.length;
            var prev = '<img src="' + prevImage + '" alt="前へ" style="cursor:pointer" onclick="changePrev();" />';
            var next = '<img src="' + nextImage + '" alt="次へ" style="cursor:pointer" onclick="changeNext();" />';
            var line;
            if (activeImage == 0) {
                line = number + ' ' + next;
            } else if (activeImage == (imageArray.length - 1)) {
                line = prev + ' ' + number;
            } else {
                line = prev + ' ' + number + ' ' + next;
            }
            Element.show('numberDisplay');
            Element.setInnerHTML('numberDisplay', line);
        }

        myLightbox.updateNav();
    },

    //  updateNav(): the previous and next links beside the picture.
    updateNav: function () {
        if (activeImage != 0) {
            Element.show('prevLink');
            document.getElementById('prevLink').onclick = function () {
                myLightbox.changeImage(activeImage - 1);
                return false;
            };
        }
        if (activeImage != (imageArray.length - 1)) {
            Element.show('nextLink');
            document.getElementById('nextLink').onclick = function () {
                myLightbox.changeImage(activeImage + 1);
                return false;
            };
        }
        this.enableKeyboardNav();
    },

    enableKeyboardNav: function () {
        document.onkeydown = this.keyboardAction;
    },

    disableKeyboardNav: function () {
        document.onkeydown = null;
    },

    //  keyboardAction(): x, o or c close; p and n step through the set.
    keyboardAction: function (e) {
        var keycode;
        if (e == null) {
            keycode = event.keyCode;
        } else {
            keycode = e.which;
        }
        var key = String.fromCharCode(keycode).toLowerCase();
        if ((key == 'x') || (key == 'o') || (key == 'c')) {
            myLightbox.end();
        } else if (key == 'p') {
            if (activeImage != 0) {
                myLightbox.disableKeyboardNav();
                myLightbox.changeImage(activeImage - 1);
            }
        } else if (key == 'n') {
            if (activeImage != (imageArray.length - 1)) {
                myLightbox.disableKeyboardNav();
                myLightbox.changeImage(activeImage + 1);
            }
        }
    },

    //  preloadNeighborImages(): loads the pictures before and after the current one.
    preloadNeighborImages: function () {
        if ((imageArray.length - 1) > activeImage) {
            var preloadNextImage = new Image();
            preloadNextImage.src = imageArray[activeImage + 1][0];
        }
        if (activeImage > 0) {
            var preloadPrevImage = new Image();
            preloadPrevImage.src = imageArray[activeImage - 1][0];
        }
    },

    //  end(): closes the overlay.
    end: function () {
        this.disableKeyboardNav();
        Element.hide('lightbox');
        this.imageFx.toggle();
        this.overlayFx.custom(0.8, 0);
        showSelectBoxes();
    }
};

//  getPageScroll(): the page's scroll offsets.
function getPageScroll() {
    var yScroll;
    if (self.pageYOffset) {
        yScroll = self.pageYOffset;
    } else if (document.documentElement && document.documentElement.scrollTop) {
        yScroll = document.documentElement.scrollTop;
    } else if (document.body) {
        yScroll = document.body.scrollTop;
    }
    return new Array('', yScroll);
}

//  getPageSize(): page width and height, window width and height.
function getPageSize() {
    var xScroll, yScroll;
    if (window.innerHeight && window.scrollMaxY) {
        xScroll = document.body.scrollWidth;
        yScroll = window.innerHeight + window.scrollMaxY;
    } else if (document.body.scrollHeight > document.body.offsetHeight) {
        xScroll = document.body.scrollWidth;
        yScroll = document.body.scrollHeight;
    } else {
        xScroll = document.body.offsetWidth;
        yScroll = document.body.offsetHeight;
    }
    var windowWidth, windowHeight;
    if (self.innerHeight) {
        windowWidth = self.innerWidth;
        windowHeight = self.innerHeight;
    } else if (document.documentElement && document.documentElement.clientHeight) {
        windowWidth = document.documentElement.clientWidth;
        windowHeight = document.documentElement.clientHeight;
    } else if (document.body) {
        windowWidth = document.body.clientWidth;
        windowHeight = document.body.clientHeight;
    }
    var pageHeight = yScroll < windowHeight ? windowHeight : yScroll;
    var pageWidth = xScroll < windowWidth ? windowWidth : xScroll;
    return new Array(pageWidth, pageHeight, windowWidth, windowHeight);
}

//  getKey(): the pressed key (no key has an action of its own here).
function getKey(e) {
    var keycode;
    if (e == null) {
        keycode = event.keyCode;
    } else {
        keycode = e.which;
    }
    return String.fromCharCode(keycode).toLowerCase();
}

function listenKey() {
    document.onkeypress = getKey;
}

function showSelectBoxes() {
    var selects = document.getElementsByTagName("select");
    for (var i = 0; i != selects.length; i++) {
        selects[i].style.visibility = "visible";
    }
}

function hideSelectBoxes() {
    var selects = document.getElementsByTagName("select");
    for (var i = 0; i != selects.length; i++) {
        selects[i].style.visibility = "hidden";
    }
}

//  pause(): waits, busy, for the milliseconds given.
function pause(numberMillis) {
    var exitTime = new Date().getTime() + numberMillis;
    while (new Date().getTime() <= exitTime) {
    }
}

function initLightbox() { myLightbox = new Lightbox(); })";

// The last step shared by the three Make functions below: they build the complete text, and this
// function encodes it and hands it to the disk. The text must be final when it arrives, because no
// placeholder is filled in here. There is no test for a file that already exists, in contrast to
// copyWhenMissing in SiteAssets.cpp, so every call passes its text on for writing, and an edit to
// a script constant reaches the site with the next run. The path is given in the program's own
// form and is translated only at the write. The source string names the calling function and is
// passed through unchanged.
void writeScript(const QString& path, const QString& text, const QString& source) {
    // The scripts are held as UTF-16 and leave as CP932, the Japanese Windows code page. ASCII
    // keeps one byte per character, while a kanji or hiragana takes two, so the alt text 前へ in the
    // overlay script becomes four bytes. A page that loads such a script has to have it read in
    // the same encoding, or the Japanese labels turn into garbage although the code itself still
    // runs. Text added to the constants should stay within the CP932 character set. Encoding comes
    // before the threaded step, so the lambda needs only the finished bytes and not the text.
    const QByteArray bytes = TextCodec::toCp932(text);
    // The wait for the disk on a thread: the output window keeps answering.
    mShellKt::RunServed([&] { SafeFile::write(AppEnv::nativePath(path), bytes, source); });
}

} // namespace

// The written script does nothing until the page calls popup_set, which waits for the document to
// be ready, adds the largePop box and binds the hover handlers. A picture whose src contains
// "images" anywhere gets no popup, so a folder name with that word switches the popup off. Larger
// pictures are scaled down to fit 250 by 250, smaller ones keep their size. For example, 500 x 400
// gives factor 0.5 and becomes 250 x 200, with a top padding of (250 - 200) / 2 = 25 px to centre
// it. For 400 x 800 the height decides: 125 x 250.
void MakePopupJS(const QString& path) {
    // The popup text has no placeholder, since it takes the picture address from the hovered img
    // element and so works at any folder depth. That is why this function needs no page flags,
    // unlike MakeLiteboxJS. Called without a length, fromUtf16 reads up to the terminating zero of
    // the constant, so a zero character inside the script would cut off the rest. The script
    // writes jQuery out in full and never uses the short name $, which leaves $ free for the
    // overlay script, where it must return the element for an id.
    writeScript(path, QString::fromUtf16(kPopup), QStringLiteral("mHpHelper.MakePopupJS"));
}

// The written script needs Class.create, Object.extend, Element and $ as Prototype provides them,
// and the fx effects, all loaded before it. The page must call initLightbox after its links exist,
// because initialize binds only the anchors it finds then, and it also sets the global myLightbox
// that the handlers use. A click runs start, changeImage and, once the picture has loaded,
// resizeImageContainer, showImage, updateDetails and updateNav. The fades are chained by
// onComplete: width, picture, details, navigation. With borderSize 10 a 640 x 480 picture gets a
// 660 x 500 box, and resizeSpeed 6 gives (11 - 6) * 100 = 500 ms.
void MakeLiteboxJS(const QString& path, bool subFolderPage, bool memberArea, bool searchScriptTree) {
    // The overlay's pictures are addressed relative to the page that shows them, not to the script
    // file, so a page needs the variant made for its own depth. The first true condition decides:
    // searchScriptTree outranks both other flags, and the combined member and subfolder case must
    // stand before the two single ones, or it would never be reached. A member page lies one level
    // deeper than its public counterpart: "" becomes "../", and "../../" becomes "../../../".
    // Every non-empty prefix ends in a slash because the template continues directly with
    // "option/images/".
    const QString prefix = searchScriptTree            ? QStringLiteral("cdata/")
                           : memberArea && subFolderPage ? QStringLiteral("../../../")
                           : memberArea                  ? QStringLiteral("../")
                           : subFolderPage               ? QStringLiteral("../../")
                                                         : QString();
    // The replacement works on a fresh QString copy, so the constant stays intact for the next
    // variant, and it changes every occurrence: the loading, close, previous and next pictures. A
    // public subfolder page thus gets "../../option/images/loading.gif", a page of the search
    // script tree "cdata/option/images/loading.gif", and with an empty prefix the marker simply
    // vanishes. The prefix lands inside double-quoted JavaScript strings, and for the previous and
    // next pictures also inside an HTML src attribute, so it must contain no quote or backslash. A
    // new picture path in the template needs the same marker, or it will fit only one folder
    // depth.
    writeScript(path, QString::fromUtf16(kLitebox).replace(QStringLiteral("@PREFIX@"), prefix),
                QStringLiteral("mHpHelper.MakeLiteboxJS"));
}

// Writes a single line of plain text, not a script, but takes the same way through writeScript and
// so is CP932 as well: the three kanji of the edition name take six bytes. Whatever reads the
// marker has to decode it accordingly. The path is the caller's choice, and the content does not
// depend on the page flags that MakeLiteboxJS uses, so one marker serves whatever variants are
// written.
void MakeVersionFile(const QString& path) {
    // Only the product name is looked up at run time; the edition and version text is fixed here
    // and has to be edited by hand when it changes. The blank at the start of the literal
    // separates the two parts: a product name "ABC" gives "ABC 賃貸版 Version7.25 QX". No line break
    // is added at the end, so a reader that compares the whole content must not expect one.
    writeScript(path, SysLib::GetProductName() + QStringLiteral(" 賃貸版 Version7.25 QX"), QStringLiteral("mHpHelper.MakeVersionFile"));
}

} // namespace mHpHelper

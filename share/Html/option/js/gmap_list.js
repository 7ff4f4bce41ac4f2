// Map list pages (name-gl.html, name-lc.html): the map and its markers, over the
// Google Maps JavaScript API (version 3), which the page loads before this file.
//
//   initialize(lat, lng, zoom, overview)  the map in #map at that centre and zoom; an
//                                         overview control when overview is not 0.
//   SetIcon(id, icon, lat, lng, text[, pictures])
//                                         a marker with the icon at the position; a click
//                                         on it, or on the list cell #marker_link_<id>,
//                                         opens its window: the text, and with a second
//                                         text a tab for the pictures. A page address
//                                         ending in "#<id>" opens that marker's window.
var gmapList = { map: null, window: null };

(function () {
  'use strict';
  // The pages describe marker pictures with the older MarkerImage form.
  if (window.google && google.maps && typeof google.maps.MarkerImage !== 'function') {
    google.maps.MarkerImage = function (url, size, origin, anchor, scaledSize) {
      this.url = url;
      this.size = size;
      this.origin = origin;
      this.anchor = anchor;
      this.scaledSize = scaledSize;
    };
  }
})();

function initialize(lat, lng, zoom, overview) {
  var element = document.getElementById('map');
  if (!element || !window.google || !google.maps) return;
  gmapList.map = new google.maps.Map(element, {
    center: new google.maps.LatLng(lat, lng),
    zoom: zoom,
    mapTypeId: google.maps.MapTypeId.ROADMAP,
    scaleControl: true,
    overviewMapControl: overview != 0
  });
  gmapList.window = new google.maps.InfoWindow();
}

// The window content: one text as it is; two texts as two tabs, the data first.
function gmapListContent(text, pictures) {
  var box = document.createElement('div');
  box.className = 'map-window';
  if (pictures === undefined || pictures === '') {
    box.innerHTML = text;
    return box;
  }
  var tabs = document.createElement('div');
  tabs.className = 'map-window-tabs';
  var panes = [document.createElement('div'), document.createElement('div')];
  panes[0].innerHTML = text;
  panes[1].innerHTML = pictures;
  panes[1].style.display = 'none';
  ['物件情報', '画像'].forEach(function (title, index) {
    var tab = document.createElement('a');
    tab.href = 'javascript:void(0)';
    tab.className = 'map-window-tab';
    tab.appendChild(document.createTextNode(title));
    tab.onclick = function () {
      panes[index].style.display = '';
      panes[1 - index].style.display = 'none';
      return false;
    };
    tabs.appendChild(tab);
    if (index === 0) tabs.appendChild(document.createTextNode(' | '));
  });
  box.appendChild(tabs);
  box.appendChild(panes[0]);
  box.appendChild(panes[1]);
  return box;
}

function SetIcon(id, icon, lat, lng, text, pictures) {
  if (!gmapList.map) return;
  var marker = new google.maps.Marker({
    position: new google.maps.LatLng(lat, lng),
    map: gmapList.map,
    icon: icon
  });
  var open = function () {
    gmapList.window.setContent(gmapListContent(text, pictures));
    gmapList.window.open(gmapList.map, marker);
  };
  google.maps.event.addListener(marker, 'click', open);
  var cell = document.getElementById('marker_link_' + id);
  if (cell) {
    cell.onmousedown = function () {
      gmapList.map.panTo(marker.getPosition());
      open();
    };
  }
  var hash = location.hash.replace(/^#/, '');
  if (hash !== '' && hash === String(id)) open();
  return marker;
}

// The map of a detail page, over the Google Maps JavaScript API (version 3), which the
// page loads before this file. The page's initialize() calls initmap; the map goes
// into #map_canvas centred on the property at the given zoom. pin 1: no marker at the
// property; overview not 0: an overview control.
var gmapDetail = { map: null, position: null };

function gmapDetailMap(o) {
  var element = document.getElementById('map_canvas');
  if (!element || !window.google || !google.maps) return null;
  var position = new google.maps.LatLng(o.lat, o.lng);
  var map = new google.maps.Map(element, {
    center: position,
    zoom: o.zoom,
    mapTypeId: google.maps.MapTypeId.ROADMAP,
    scaleControl: true,
    overviewMapControl: o.overview != 0
  });
  if (o.pin != 1) new google.maps.Marker({ position: position, map: map });
  gmapDetail.map = map;
  gmapDetail.position = position;
  return map;
}

// A panel written at 0 by 0 pixels gets its size.
function gmapDetailSize(id, width, height) {
  var element = document.getElementById(id);
  if (!element) return null;
  element.style.width = width + 'px';
  element.style.height = height + 'px';
  return element;
}

// Street view in #sv_pano (cell #b_pano): shown from the start when shown is true,
// else at the first click on the map; a click moves it to the clicked point.
function gmapDetailStreetView(map, width, height, shown, sideBySide) {
  var element = document.getElementById('sv_pano');
  if (!element) return;
  var pano = null;
  var place = function (position) {
    if (!pano) {
      gmapDetailSize('sv_pano', width, height);
      if (!sideBySide) element.style.margin = '0 auto';
      pano = new google.maps.StreetViewPanorama(element, { position: position, visible: true });
      map.setStreetView(pano);
    } else {
      pano.setPosition(position);
      pano.setVisible(true);
    }
  };
  if (shown) place(gmapDetail.position);
  google.maps.event.addListener(map, 'click', function (event) { place(event.latLng); });
}

// Route search: a right click on the map gives the way from that point to the
// property, on foot or by car as the radio group radio1 says (1 walking, 2 car), with
// the directions in #route (inside #b_route).
function gmapDetailRoute(map, width, height, optionFolder) {
  var panel = document.getElementById('route');
  if (!panel) return;
  var service = new google.maps.DirectionsService();
  var renderer = new google.maps.DirectionsRenderer({ map: map, panel: panel });
  var start = null;
  google.maps.event.addListener(map, 'rightclick', function (event) {
    var mode = google.maps.TravelMode.WALKING;
    var choices = document.getElementsByName('radio1');
    for (var i = 0; i < choices.length; i++)
      if (choices[i].checked && choices[i].value == '2') mode = google.maps.TravelMode.DRIVING;
    if (start) start.setMap(null);
    start = new google.maps.Marker({ position: event.latLng, map: map, icon: optionFolder + 'point.gif' });
    service.route({ origin: event.latLng, destination: gmapDetail.position, travelMode: mode },
      function (result, status) {
        if (status !== google.maps.DirectionsStatus.OK) {
          panel.innerHTML = '';
          panel.appendChild(document.createTextNode('ルートが見つかりませんでした。'));
          return;
        }
        gmapDetailSize('route', width, height);
        renderer.setDirections(result);
      });
  });
}

function initmap(lat, lng, zoom, routeWidth, routeHeight, optionFolder, pin, overview) {
  var map = gmapDetailMap({ lat: lat, lng: lng, zoom: zoom, pin: pin, overview: overview });
  if (map) gmapDetailRoute(map, routeWidth, routeHeight, optionFolder);
}

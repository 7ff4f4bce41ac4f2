// Browser checks of the generated website: every page of the fixture site that the
// C++ step (BrowserSite.WritesTheFixtureSite) wrote, opened in Debian's headless
// Chromium through playwright-core. No browser is ever downloaded.
//
//   node check.mjs <site folder>...     (CHROMIUM: the browser, default /usr/bin/chromium)
//
// Each folder holds site.json and the site; the sites are checked one after the other
// in one browser. Template pages ("template": true) have no classic picture captions;
// "texts" names elements whose text (or attribute) must read as given, "keysLeft" the
// only placeholder keys the page may still hold. "scripts" names pages of the site's
// script files: each is opened with the browser's clock fixed at "clock", every
// expression of "vars" must give its value and the text that koushinyotei() wrote into
// #next must read as "next". "styles" names pages linking the site's style sheets:
// every linked sheet must be in document.styleSheets with its rules, and each
// "computed" property of an element (hovered when "hover") must read as given.
// "widgets" names pages of the site's fixed scripts: each of "popups" is hovered and
// its enlargement must have the size and top padding given; "overlay" opens the
// picture set at "first", checks its caption and number line through next, previous
// and close; "vars" as for "scripts". "mobile" names the pages of the plain mobile site
// (served with the header charset of "charset", as their pages declare none): each is
// opened at 375x667, its "title" and every text of "divs" (the text of some div) must
// read as given, no script may run and every relative link must reach a file.
//
// "imagesLoaded" on a page: every picture with a relative address must have loaded.
//
// "maps" names map pages: the map service's script is answered by a recording stub of
// google.maps; one map must be made in the element "map" names (at the centre and zoom
// of "start" when given), every marker of "markers" set ("markerCount" when the page
// sets others too) and its list cell must open a window showing its texts as the page
// handed them (a second text in its own tab); "hostile" must read as text in the first
// window and run nothing; "localList" pages show their local-information list.
//
// "search" names list requests of the search scripts, served through a CGI bridge
// (perl) when the site says "cgi": true; see its block below.
//
// A loopback server in this script serves the site; the inquiry form's address and the
// map service's script are intercepted and every other request is aborted. Screenshots
// (1280x1024) are written beside the site and named in the log; pixels are not compared.
import { chromium } from 'playwright-core';
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawn } from 'node:child_process';

const started = Date.now();
const siteDirs = (process.argv.length > 2 ? process.argv.slice(2) : ['site']).map((d) => path.resolve(d));
// The site being checked: the server serves its root, with the header charset when
// the site names one.
let root = '';
let charset = '';
const shotDir = path.join(siteDirs[0], '..', 'screenshots');
const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';
const INQUIRY = 'https://inquiry.invalid/';
const MAPS_API = 'https://maps.googleapis.com/maps/api/js';
// A recording stand-in for the map service's script.
const MAPS_STUB = `
window.__gm = { maps: [], markers: [], opened: [], panorama: null };
(function () {
  function LatLng(a, b) { this.a = a; this.b = b; }
  LatLng.prototype.lat = function () { return this.a; };
  LatLng.prototype.lng = function () { return this.b; };
  function Map(el, o) { __gm.maps.push({ id: el.id, lat: o.center.lat(), lng: o.center.lng(), zoom: o.zoom, overview: !!o.overviewMapControl }); }
  Map.prototype.panTo = function () {};
  Map.prototype.setStreetView = function () {};
  function Marker(o) { this.o = o; __gm.markers.push({ lat: o.position.lat(), lng: o.position.lng(), icon: o.icon ? o.icon.url : null }); }
  Marker.prototype.getPosition = function () { return this.o.position; };
  Marker.prototype.setMap = function () {};
  function InfoWindow() {}
  InfoWindow.prototype.setContent = function (c) { this.c = c; };
  InfoWindow.prototype.open = function () { __gm.opened.push(this.c); };
  window.google = { maps: { LatLng: LatLng, Map: Map, Marker: Marker, InfoWindow: InfoWindow,
    Size: function () {}, Point: function () {}, MapTypeId: { ROADMAP: 'roadmap' },
    event: { addListener: function () {} },
    StreetViewPanorama: function (el) { __gm.panorama = el.id; this.setPosition = function () {}; this.setVisible = function () {}; },
    DirectionsService: function () {}, DirectionsRenderer: function () {},
    TravelMode: { WALKING: 'WALKING', DRIVING: 'DRIVING' }, DirectionsStatus: { OK: 'OK' } } };
})();
`;

let failures = 0;
let clockFixed = false;
let checks = 0;
function check(ok, what) {
  checks++;
  if (!ok) {
    failures++;
    console.log(`FAIL ${what}`);
  }
}
function same(actual, expected, what) {
  check(actual === expected, `${what}: expected ${JSON.stringify(expected)}, got ${JSON.stringify(actual)}`);
}

// The static server: files of the site only; page bytes as they are, no charset.
const types = { '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript', '.jpg': 'image/jpeg', '.gif': 'image/png', '.png': 'image/png' };
const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://127.0.0.1');
  const file = path.join(root, decodeURIComponent(url.pathname));
  if (cgi && file.endsWith('.cgi') && file.startsWith(root + path.sep) && fs.existsSync(file)) {
    runCgi(req, res, url, file);
    return;
  }
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404);
    res.end();
    return;
  }
  let type = types[path.extname(file)] ?? 'application/octet-stream';
  if (charset && type === 'text/html') type += `; charset=${charset}`;
  res.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' });
  fs.createReadStream(file).pipe(res);
});
// ---- the CGI bridge of the search sites ("cgi": true): a *.cgi file is run by perl in
// its own folder with the request in the CGI variables and the body on its input; its
// header block becomes the response's headers (a Location makes it a redirect).
let cgi = false;
function runCgi(req, res, url, file) {
  const chunks = [];
  req.on('data', (c) => chunks.push(c));
  req.on('end', () => {
    const body = Buffer.concat(chunks);
    const env = { PATH: process.env.PATH, GATEWAY_INTERFACE: 'CGI/1.1', SERVER_PROTOCOL: 'HTTP/1.1',
      SERVER_NAME: '127.0.0.1', SERVER_PORT: String(server.address().port), REQUEST_METHOD: req.method,
      SCRIPT_NAME: url.pathname, QUERY_STRING: url.search.replace(/^\?/, ''), REMOTE_ADDR: '127.0.0.1',
      CONTENT_LENGTH: String(body.length), CONTENT_TYPE: req.headers['content-type'] ?? '', HTTP_COOKIE: req.headers.cookie ?? '' };
    const perl = spawn('perl', [path.basename(file)], { cwd: path.dirname(file), env });
    const out = [];
    const err = [];
    perl.stdout.on('data', (c) => out.push(c));
    perl.stderr.on('data', (c) => err.push(c));
    perl.on('close', (code) => {
      const all = Buffer.concat(out);
      const end = all.indexOf('\n\n');
      const head = (end < 0 ? all : all.subarray(0, end)).toString('latin1').split('\n');
      const headers = {};
      let status = 200;
      for (const line of head) {
        const colon = line.indexOf(':');
        if (colon < 0) continue;
        const name = line.slice(0, colon).trim();
        const value = line.slice(colon + 1).trim();
        if (/^location$/i.test(name)) status = 302;
        if (/^status$/i.test(name)) status = parseInt(value, 10);
        else if (/^set-cookie$/i.test(name)) (headers['Set-Cookie'] ??= []).push(value);
        else headers[name] = value;
      }
      if (code !== 0 && end < 0) {
        cgiErrors.push(`${url.pathname}${url.search}: exit ${code} ${Buffer.concat(err).toString()}`);
        status = 500;
      }
      res.writeHead(status, { ...headers, 'Cache-Control': 'no-store' });
      res.end(end < 0 ? Buffer.alloc(0) : all.subarray(end + 2));
    });
    perl.stdin.end(body);
  });
}
const cgiErrors = [];
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'q5tav-chromium-'));
const context = await chromium.launchPersistentContext(userDataDir, {
  executablePath,
  headless: true,
  viewport: { width: 1280, height: 1024 },
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run'],
});

const inquiries = [];
await context.route('**/*', async (route) => {
  const request = route.request();
  const url = request.url();
  if (url.startsWith(origin + '/')) return route.continue();
  if (url.startsWith(MAPS_API)) return route.fulfill({ status: 200, contentType: 'text/javascript', body: MAPS_STUB });
  if (url.startsWith(INQUIRY)) {
    inquiries.push({ url, method: request.method(), body: request.postData() ?? '' });
    return route.fulfill({ status: 200, contentType: 'text/html', body: '<html><body>ok</body></html>' });
  }
  return route.abort();
});

const page = context.pages()[0] ?? (await context.newPage());
let dialogs = [];
let errors = [];
page.on('dialog', (d) => { dialogs.push(d.message()); d.dismiss().catch(() => {}); });
page.on('pageerror', (e) => errors.push(String(e)));

const norm = (s) => s.replace(/\s+/g, ' ').trim();

// Relative href and src values of the page that do not reach a file of the site.
async function brokenLinks(pageUrl) {
  const values = await page.$$eval('[href],[src]', (els) =>
    els.flatMap((e) => ['href', 'src'].filter((a) => e.hasAttribute(a)).map((a) => e.getAttribute(a))));
  const broken = [];
  for (const value of values) {
    if (value === '' || value.startsWith('#') || /^[a-z][a-z0-9+.-]*:/i.test(value) || value.startsWith('//')) continue;
    const url = new URL(value, pageUrl);
    const file = path.join(root, decodeURIComponent(url.pathname));
    if (url.origin !== origin || !file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile())
      broken.push(value);
  }
  return broken;
}

fs.mkdirSync(shotDir, { recursive: true });
let detailCount = 0;
let otherCount = 0;
for (const siteDir of siteDirs) {
const manifest = JSON.parse(fs.readFileSync(path.join(siteDir, 'site.json'), 'utf8'));
root = path.join(siteDir, manifest.root);
charset = manifest.charset ?? '';
cgi = manifest.cgi === true;
const site = path.basename(siteDir);
const detailPaths = new Set([...manifest.pages, ...(manifest.maps ?? []), ...(manifest.phones ?? [])].map((p) => p.path));
detailCount += manifest.pages.length + (manifest.phones ?? []).length;
for (const expected of manifest.pages) {
  const name = `${site}/${expected.path}`;
  const pageUrl = `${origin}/${expected.path}`;
  dialogs = [];
  errors = [];
  await page.goto(`${origin}/${expected.path}`, { waitUntil: 'load' });
  same(await page.evaluate(() => document.characterSet), 'Shift_JIS', `${name} characterSet`);
  same(norm(await page.title()), norm(expected.title), `${name} title`);
  same(await page.$eval('h1', (h) => h.textContent), expected.h1, `${name} h1`);
  for (const c of expected.cells) {
    const found = await page.evaluate((label) => {
      const th = [...document.querySelectorAll('td.shotitle')].find((t) => t.textContent === label);
      if (!th) return null;
      const value = th.nextElementSibling;
      return value ? value.textContent : '';
    }, c.label);
    check(found !== null, `${name} label ${JSON.stringify(c.label)} shown`);
    if (found !== null && c.text !== '') same(found, c.text, `${name} cell ${c.label}`);
  }
  if (expected.pictureTitles) {
    const titles = await page.$$eval('a[rel^="lightbox"]', (as) => as.map((a) => a.getAttribute('title')));
    same(JSON.stringify(titles), JSON.stringify(expected.pictureTitles), `${name} picture titles`);
    if (!expected.template) {
      const captions = await page.$$eval('a[rel^="lightbox"] div div', (ds) => ds.map((d) => d.textContent));
      same(JSON.stringify(captions), JSON.stringify(expected.pictureTitles.map((t) => '\u00a0' + t)), `${name} picture captions`);
    }
  }
  for (const t of expected.texts ?? []) {
    const found = await page.evaluate(({ selector, attribute }) => {
      const el = document.querySelector(selector);
      if (!el) return null;
      return attribute ? el.getAttribute(attribute) : el.textContent;
    }, t);
    same(found, t.text, `${name} ${t.selector}${t.attribute ? '@' + t.attribute : ''}`);
  }
  if (expected.keysLeft) {
    const keys = await page.evaluate(() => document.documentElement.outerHTML.match(/\[\[ %[^%]*% \]\]|\[\[ %/g) ?? []);
    same(JSON.stringify(keys), JSON.stringify(expected.keysLeft), `${name} placeholder keys left`);
  }
  if (await page.$('#map_canvas')) check(await page.evaluate(() => Array.isArray(window.__map)), `${name} map initialised`);
  if (expected.opentext !== undefined) {
    await page.hover('img[src$="pay-change.gif"]');
    same(await page.evaluate(() => window.__opentext.at(-1)), expected.opentext, `${name} opentext after hover`);
  }
  if (expected.imagesLoaded) {
    // Pictures of the site itself (relative addresses) must have loaded.
    const unloaded = await page.$$eval('img', (is) => is.filter((i) => !/^[a-z][a-z0-9+.-]*:/i.test(i.getAttribute('src') ?? ''))
      .filter((i) => !(i.complete && i.naturalWidth > 0)).map((i) => i.getAttribute('src')));
    same(unloaded.length, 0, `${name} pictures not loaded: ${unloaded.join(', ')}`);
  }
  same(await page.evaluate(() => typeof window.__x), 'undefined', `${name} window.__x`);
  same(dialogs.length, 0, `${name} dialogs ${dialogs.join(' | ')}`);
  same(errors.length, 0, `${name} page errors ${errors.join(' | ')}`);
  const broken = await brokenLinks(pageUrl);
  same(broken.length, 0, `${name} relative links outside the site or missing: ${broken.join(', ')}`);
  if (expected.contactNumber !== undefined) {
    const before = inquiries.length;
    const popup = context.waitForEvent('page');
    await page.click('div.contact a');
    const opened = await popup;
    await opened.waitForLoadState('load').catch(() => {});
    await opened.close();
    check(inquiries.length === before + 1, `${name} inquiry posted`);
    const sent = inquiries.at(-1) ?? { method: '', body: '' };
    same(sent.method, 'POST', `${name} inquiry method`);
    same(new URLSearchParams(sent.body).get('number'), expected.contactNumber, `${name} inquiry number`);
  }
  const shot = path.join(shotDir, name.replace(/[\/]/g, '_') + '.png');
  await page.screenshot({ path: shot, fullPage: false });
  console.log(`screenshot ${shot}`);
}

for (const expected of manifest.scripts ?? []) {
  const name = `${site}/${expected.path} at ${expected.clock}`;
  dialogs = [];
  errors = [];
  await page.clock.setFixedTime(new Date(expected.clock));
  clockFixed = true;
  await page.goto(`${origin}/${expected.path}`, { waitUntil: 'load' });
  for (const [expression, value] of Object.entries(expected.vars ?? {}))
    same(await page.evaluate((e) => (0, eval)(e), expression), value, `${name} ${expression}`);
  if (expected.next !== undefined) same(await page.$eval('#next', (p) => p.innerText), expected.next, `${name} koushinyotei()`);
  same(dialogs.length, 0, `${name} dialogs ${dialogs.join(' | ')}`);
  same(errors.length, 0, `${name} page errors ${errors.join(' | ')}`);
  const shot = path.join(shotDir, `${site}_${expected.path}_${expected.clock.slice(0, 10)}`.replace(/[\/:]/g, '_') + '.png');
  await page.screenshot({ path: shot, fullPage: false });
  console.log(`screenshot ${shot}`);
}

for (const expected of manifest.styles ?? []) {
  const name = `${site}/${expected.path}`;
  errors = [];
  await page.goto(`${origin}/${expected.path}`, { waitUntil: 'load' });
  const state = await page.evaluate(() => ({
    links: [...document.querySelectorAll('link[rel="stylesheet"]')].map((l) => l.href),
    sheets: [...document.styleSheets].map((s) => {
      let rules = -1;
      try { rules = s.cssRules.length; } catch (e) { /* not readable */ }
      return { href: s.href, rules };
    }),
  }));
  same(JSON.stringify(state.links), JSON.stringify(expected.sheets.map((s) => `${origin}/${s}`)), `${name} linked style sheets`);
  for (const href of state.links) {
    const sheet = state.sheets.find((s) => s.href === href);
    check(sheet !== undefined && sheet.rules > 0, `${name} ${href} in document.styleSheets with its rules`);
  }
  for (const c of expected.computed) {
    if (c.hover) await page.hover(c.selector);
    else await page.mouse.move(0, 0);
    same(await page.$eval(c.selector, (e, p) => getComputedStyle(e).getPropertyValue(p), c.property), c.value,
      `${name} ${c.selector}${c.hover ? ':hover' : ''} ${c.property}`);
  }
  same(errors.length, 0, `${name} page errors ${errors.join(' | ')}`);
  const shot = path.join(shotDir, name.replace(/[\/]/g, '_') + '.png');
  await page.screenshot({ path: shot, fullPage: false });
  console.log(`screenshot ${shot}`);
}

for (const expected of manifest.widgets ?? []) {
  const name = `${site}/${expected.path}`;
  // The overlay's effects run on the page's clock: a fixed one would stop them.
  check(!clockFixed, `${name} checked before any site with "scripts" (the browser's clock is fixed from then on)`);
  dialogs = [];
  errors = [];
  await page.goto(`${origin}/${expected.path}`, { waitUntil: 'load' });
  for (const p of expected.popups ?? []) {
    await page.hover(p.selector);
    await page.waitForSelector('#largePop img', { state: 'visible', timeout: 2000 }).catch(() => {});
    const shown = await page.evaluate(() => {
      const img = document.querySelector('#largePop img');
      return img ? { width: img.style.width, height: img.style.height, padding: img.style.paddingTop } : null;
    });
    same(JSON.stringify(shown), JSON.stringify({ width: p.width, height: p.height, padding: p.padding }), `${name} ${p.selector} enlarged`);
    await page.mouse.move(1, 1);
    same(await page.$eval('#largePop', (e) => getComputedStyle(e).display), 'none', `${name} ${p.selector} enlargement hidden again`);
  }
  if (expected.overlay) {
    const o = expected.overlay;
    const number = () => page.$eval('#numberDisplay', (e) => e.textContent.trim());
    const waitNumber = (text) => page.waitForFunction((t) => {
      const e = document.getElementById('numberDisplay');
      return e && e.style.display !== 'none' && e.textContent.trim() === t;
    }, text, { timeout: 5000 }).catch(() => {});
    await page.click(o.first);
    await waitNumber(o.numbers[0]);
    same(await number(), o.numbers[0], `${name} overlay number line`);
    same(await page.$eval('#caption', (e) => e.textContent), o.caption, `${name} overlay caption`);
    await page.click('#numberDisplay img[alt="次へ"]', { timeout: 5000 });
    await waitNumber(o.numbers[1]);
    same(await number(), o.numbers[1], `${name} overlay after next`);
    await page.click('#numberDisplay img[alt="前へ"]', { timeout: 5000 });
    await waitNumber(o.numbers[0]);
    same(await number(), o.numbers[0], `${name} overlay after previous`);
    await page.click('#bottomNavClose', { timeout: 5000 });
    same(await page.$eval('#lightbox', (e) => e.style.display), 'none', `${name} overlay closed`);
  }
  for (const [expression, value] of Object.entries(expected.vars ?? {}))
    same(await page.evaluate((e) => (0, eval)(e), expression), value, `${name} ${expression}`);
  same(dialogs.length, 0, `${name} dialogs ${dialogs.join(' | ')}`);
  same(errors.length, 0, `${name} page errors ${errors.join(' | ')}`);
  const shot = path.join(shotDir, name.replace(/[\/]/g, '_') + '.png');
  await page.screenshot({ path: shot, fullPage: false });
  console.log(`screenshot ${shot}`);
}

// "menus" names index pages with saved-search group menus: a click on "click" must show
// the group's links ("links", each link's text "text") in the floating container
// #srchgr, running nothing; a second click hides it.
for (const expected of manifest.menus ?? []) {
  const name = `${site}/${expected.path} menu ${expected.click}`;
  dialogs = [];
  errors = [];
  await page.goto(`${origin}/${expected.path}`, { waitUntil: 'load' });
  same(await page.isVisible('#srchgr'), false, `${name} hidden at first`);
  await page.click(expected.click);
  same(await page.isVisible('#srchgr'), true, `${name} shown after the click`);
  const links = await page.$$eval('#srchgr a', (as) => as.map((a) => ({ href: a.getAttribute('href'), text: a.textContent.trim() })));
  same(JSON.stringify(links.map((l) => l.href)), JSON.stringify(expected.links), `${name} links`);
  for (const l of links) same(l.text, expected.text, `${name} link text`);
  await page.click(expected.click);
  same(await page.isVisible('#srchgr'), false, `${name} hidden after a second click`);
  same(await page.evaluate(() => typeof window.__x), 'undefined', `${name} window.__x`);
  same(dialogs.length, 0, `${name} dialogs ${dialogs.join(' | ')}`);
  same(errors.length, 0, `${name} page errors ${errors.join(' | ')}`);
}

const mobilePaths = new Set((manifest.mobile ?? []).map((p) => p.path));
if (manifest.mobile) await page.setViewportSize({ width: 375, height: 667 });
for (const expected of manifest.mobile ?? []) {
  const name = `${site}/${expected.path}`;
  const pageUrl = `${origin}/${expected.path}`;
  dialogs = [];
  errors = [];
  await page.goto(pageUrl, { waitUntil: 'load' });
  same(await page.evaluate(() => document.characterSet), 'Shift_JIS', `${name} characterSet`);
  if (expected.title !== undefined) same(await page.title(), expected.title, `${name} title`);
  const shown = await page.$$eval('div', (ds) => ds.map((d) => d.textContent));
  for (const text of expected.divs ?? []) check(shown.includes(text), `${name} shows ${JSON.stringify(text)}`);
  same(await page.evaluate(() => typeof window.__x), 'undefined', `${name} window.__x`);
  same(await page.$$eval('img', (is) => is.length), 0, `${name} images`);
  same(dialogs.length, 0, `${name} dialogs ${dialogs.join(' | ')}`);
  same(errors.length, 0, `${name} page errors ${errors.join(' | ')}`);
  const broken = await brokenLinks(pageUrl);
  same(broken.length, 0, `${name} relative links outside the site or missing: ${broken.join(', ')}`);
  const shot = path.join(shotDir, name.replace(/[\/]/g, '_') + '.png');
  await page.screenshot({ path: shot, fullPage: false });
  console.log(`screenshot ${shot}`);
}
if (manifest.mobile) await page.setViewportSize({ width: 1280, height: 1024 });
otherCount += mobilePaths.size;

for (const expected of manifest.maps ?? []) {
  const name = `${site}/${expected.path}`;
  dialogs = [];
  errors = [];
  await page.goto(`${origin}/${expected.path}`, { waitUntil: 'load' });
  same(await page.evaluate(() => document.characterSet), 'UTF-8', `${name} characterSet`);
  const made = await page.evaluate(() => (window.__gm ? window.__gm.maps : []));
  same(made.length, 1, `${name} one map made`);
  if (made.length) same(made[0].id, expected.map, `${name} map element`);
  if (made.length && expected.start)
    same(JSON.stringify([made[0].lat, made[0].lng, made[0].zoom]), JSON.stringify(expected.start), `${name} map centre and zoom`);
  same(await page.evaluate(() => (window.__gm ? window.__gm.markers.length : -1)), expected.markerCount ?? expected.markers.length, `${name} markers set`);
  for (const m of expected.markers) {
    const outcome = await page.evaluate(({ id, texts, hostile }) => {
      const cell = document.getElementById('marker_link_' + id);
      if (!cell) return 'no list cell';
      cell.dispatchEvent(new MouseEvent('mousedown'));
      const box = window.__gm.opened.at(-1);
      if (!box) return 'no window opened';
      const parsed = (h) => { const d = document.createElement('div'); d.innerHTML = h; return d.innerHTML; };
      const panes = texts.length === 1 ? [box] : [...box.children].slice(1);
      const wrong = panes.map((p, i) => (p.innerHTML === parsed(texts[i]) ? '' : `text ${i}: ${p.innerHTML} != ${parsed(texts[i])}`)).filter((x) => x);
      if (hostile !== undefined && id === '1' && !panes[0].textContent.includes(hostile)) wrong.push('hostile text not shown as text');
      return wrong.join(' | ') || 'ok';
    }, { id: m.id, texts: m.texts, hostile: expected.hostile });
    same(outcome, 'ok', `${name} marker ${m.id} window`);
  }
  if (expected.localList)
    same(await page.$eval('#local_list', (e) => getComputedStyle(e).visibility), 'visible', `${name} local list shown`);
  same(await page.evaluate(() => typeof window.__x), 'undefined', `${name} window.__x`);
  same(dialogs.length, 0, `${name} dialogs ${dialogs.join(' | ')}`);
  same(errors.length, 0, `${name} page errors ${errors.join(' | ')}`);
  const shot = path.join(shotDir, name.replace(/[\/]/g, '_') + '.png');
  await page.screenshot({ path: shot, fullPage: false });
  console.log(`screenshot ${shot}`);
}

// "phones" names smartphone pages, opened at their "viewport": Shift_JIS, every linked
// sheet of "sheets" loaded with its rules, "texts" as for pages, relative links inside
// the site; a click on "button" must navigate to "navigates" (the inquiry address is
// intercepted) with no dialog and no page error on the way.
for (const expected of manifest.phones ?? []) {
  const name = `${site}/${expected.path} at ${expected.viewport.width}x${expected.viewport.height}`;
  dialogs = [];
  errors = [];
  await page.setViewportSize(expected.viewport);
  const pageUrl = `${origin}/${expected.path}`;
  await page.goto(pageUrl, { waitUntil: 'load' });
  same(await page.evaluate(() => document.characterSet), 'Shift_JIS', `${name} characterSet`);
  const state = await page.evaluate(() => ({
    links: [...document.querySelectorAll('link[rel="stylesheet"]')].map((l) => l.href),
    sheets: [...document.styleSheets].map((s) => {
      let rules = -1;
      try { rules = s.cssRules.length; } catch (e) { /* not readable */ }
      return { href: s.href, rules };
    }),
  }));
  same(JSON.stringify(state.links), JSON.stringify(expected.sheets.map((s) => `${origin}/${s}`)), `${name} linked style sheets`);
  for (const href of state.links) {
    const sheet = state.sheets.find((s) => s.href === href);
    check(sheet !== undefined && sheet.rules > 0, `${name} ${href} in document.styleSheets with its rules`);
  }
  for (const t of expected.texts ?? []) {
    const found = await page.evaluate(({ selector, attribute }) => {
      const el = document.querySelector(selector);
      if (!el) return null;
      return attribute ? el.getAttribute(attribute) : el.textContent;
    }, t);
    same(found, t.text, `${name} ${t.selector}${t.attribute ? '@' + t.attribute : ''}`);
  }
  const broken = await brokenLinks(pageUrl);
  same(broken.length, 0, `${name} relative links outside the site or missing: ${broken.join(', ')}`);
  const shot = path.join(shotDir, `${site}_${expected.path}_phone`.replace(/[\/]/g, '_') + '.png');
  await page.screenshot({ path: shot, fullPage: false });
  console.log(`screenshot ${shot}`);
  if (expected.button) {
    const before = inquiries.length;
    await Promise.all([page.waitForURL((u) => u.href.startsWith(INQUIRY), { timeout: 5000 }).catch(() => {}),
      page.click(expected.button)]);
    check(inquiries.length === before + 1, `${name} ${expected.button} navigated`);
    same((inquiries.at(-1) ?? { url: '' }).url, expected.navigates, `${name} ${expected.button} address`);
  }
  same(await page.evaluate(() => typeof window.__x), 'undefined', `${name} window.__x`);
  same(dialogs.length, 0, `${name} dialogs ${dialogs.join(' | ')}`);
  same(errors.length, 0, `${name} page errors ${errors.join(' | ')}`);
  await page.setViewportSize({ width: 1280, height: 1024 });
}

// ---- search sites ----
// "search" names list pages of the search script ("path", a request of list.cgi over
// "rows" rows at "perPage" a page): the page shows the first page, the search by rent
// from "price1" 万円 keeps "rowsFrom6" rows, the rent sort link orders the rows and its
// second click reverses them, the next-page link shows the second page, the reset
// button empties the form; "member" (the member script) shows the login page, and
// "login"/"password" log in through its form, after which the list shows and stays
// shown on the next request (the login cookie). No dialog, no page error.
for (const expected of manifest.search ?? []) {
  const name = `${site}/${expected.path}`;
  dialogs = [];
  errors = [];
  const rowCount = () => page.$$eval('table.station-table tbody tr', (trs) => trs.length);
  const rents = () => page.$$eval('table.station-table tbody tr', (trs) =>
    trs.map((tr) => tr.textContent.match(/\uFFE5([\d,]+)/)).filter((m) => m).map((m) => parseInt(m[1].replace(/,/g, ''), 10)));
  const found = () => page.$eval('div.paging', (d) => d.textContent.replace(/\s+/g, ' ').trim());
  await page.goto(`${origin}/${expected.path}`, { waitUntil: 'load' });
  same(await page.evaluate(() => document.characterSet), 'Shift_JIS', `${name} characterSet`);
  same(await rowCount(), expected.perPage, `${name} rows of the first page`);
  check((await found()).includes(`(該当物件数 ${expected.rows} 件)`), `${name} paging bar counts ${expected.rows}: ${await found()}`);
  // Search from the box.
  await page.selectOption('select[name="price1"]', expected.price1);
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('input[type="image"]')]);
  check((await found()).includes(`(該当物件数 ${expected.rowsFrom6} 件)`), `${name} search by rent: ${await found()}`);
  const searched = await rents();
  check(searched.length > 0 && searched.every((r) => r >= Number(expected.price1) * 10000), `${name} rents from ${expected.price1} 万円: ${searched}`);
  same(await page.$eval('select[name="price1"]', (s) => s.value), expected.price1, `${name} bound kept in the box`);
  // Sort by rent, then the other way round (the link carries the page's inverted mode).
  const sortLink = 'td.sort-item a[title$="で並び替え"]';
  const ascending = (xs) => JSON.stringify(xs) === JSON.stringify([...xs].sort((a, b) => a - b));
  const descending = (xs) => JSON.stringify(xs) === JSON.stringify([...xs].sort((a, b) => b - a));
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click(sortLink)]);
  const first = await rents();
  check(first.length > 1 && (ascending(first) || descending(first)), `${name} sorted by rent: ${first}`);
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click(sortLink)]);
  const other = await rents();
  const up = ascending(other);
  check(other.length > 1 && (up ? descending(first) : ascending(first) && descending(other)), `${name} the second click reverses: ${other}`);
  // Paging keeps the search and the order.
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('div.paging a:has-text("次のページ")')]);
  same(await rowCount(), expected.rowsFrom6 - expected.perPage, `${name} rows of the second page`);
  const second = await rents();
  check(second.length > 0 && second.every((r) => (up ? r >= other.at(-1) : r <= other.at(-1))), `${name} the second page goes on in order: ${second}`);
  // The reset button empties the box.
  await page.click('input[value="条件リセット"]');
  same(await page.$eval('select[name="price1"]', (s) => s.value), '', `${name} reset empties the rent bound`);
  const shot = path.join(shotDir, `${site}_search.png`);
  await page.screenshot({ path: shot, fullPage: false });
  console.log(`screenshot ${shot}`);
  // The member script: the login page, the login, the cookie.
  await page.goto(`${origin}/${expected.member}`, { waitUntil: 'load' });
  check((await page.$$('input[name="pass"]')).length === 1, `${name} member list asks for the login`);
  same(await rowCount(), 0, `${name} no member rows before the login`);
  await page.fill('input[name="login"]', expected.login);
  await page.fill('input[name="pass"]', expected.password + 'x');
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('input[type="submit"]')]);
  check((await page.$$('input[name="pass"]')).length === 1, `${name} a wrong password is refused`);
  await page.fill('input[name="login"]', expected.login);
  await page.fill('input[name="pass"]', expected.password);
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('input[type="submit"]')]);
  same(await rowCount(), expected.perPage, `${name} member rows after the login`);
  await page.goto(`${origin}/${expected.member}&p=2`, { waitUntil: 'load' });
  same(await rowCount(), expected.perPage, `${name} the login cookie carries to the next request`);
  const memberShot = path.join(shotDir, `${site}_member.png`);
  await page.screenshot({ path: memberShot, fullPage: false });
  console.log(`screenshot ${memberShot}`);
  await context.clearCookies();
  same(dialogs.length, 0, `${name} dialogs ${dialogs.join(' | ')}`);
  same(errors.length, 0, `${name} page errors ${errors.join(' | ')}`);
  same(cgiErrors.length, 0, `${name} script failures ${cgiErrors.join(' | ')}`);
  otherCount += 1;
}

// Every other page of the site (the stub list pages): Shift_JIS as declared. The site
// files of option/ (the map help page) are the installation's, not generated pages.
const others = [];
(function walk(dir) {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) walk(full);
    else if (entry.name.endsWith('.html')) others.push(path.relative(root, full).split(path.sep).join('/'));
  }
})(root);
for (const name of others.filter((n) => !detailPaths.has(n) && !mobilePaths.has(n) && !n.startsWith('option/'))) {
  await page.goto(`${origin}/${name}`, { waitUntil: 'load' });
  same(await page.evaluate(() => document.characterSet), 'Shift_JIS', `${site}/${name} characterSet`);
}
otherCount += others.filter((n) => !detailPaths.has(n) && !mobilePaths.has(n) && !n.startsWith('option/')).length;
}

await context.close();
server.close();
fs.rmSync(userDataDir, { recursive: true, force: true });
const seconds = ((Date.now() - started) / 1000).toFixed(1);
console.log(`${detailCount} detail pages, ${otherCount} other pages, ${checks} checks in ${seconds} s`);
console.log(`${checks - failures} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);

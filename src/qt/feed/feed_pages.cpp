// The pages the feed serves. They hold no match logic and count nothing:
// every figure shown is one the program sent, so a page can never drift
// from the operator window. A lost connection greys the page and retries.
#include <QByteArray>

#include "qt/feed/feed_server.h"

namespace tabrino::qt {

namespace {

// The socket on the next port, a readable "no connection" state, and
// a retry that slows down to once every ten seconds.
const char* const kLive = R"JS(
const $ = id => document.getElementById(id);
function put(id, text) { const e = $(id); if (e && e.textContent !== text) { e.textContent = text; return true; } return false; }
function paint(id, colour) { const e = $(id); if (e) e.style.color = colour; }
function show(id, on) { const e = $(id); if (e) e.hidden = !on; }
// Shrinks a one-line text until it fits its box (names change rarely).
function fit(id, max) {
  const e = $(id); if (!e) return;
  let size = max; e.style.fontSize = size + 'px';
  for (let i = 0; i < 60 && e.scrollWidth > e.clientWidth && size > 8; i++) { size *= 0.94; e.style.fontSize = size + 'px'; }
}
// The tab, the phone's list of pages and the stream's title tell the match.
function titled(s, page) {
  if (s.listo) document.title = s.local.nombre + ' ' + s.local.goles + ' - ' + s.visita.goles + ' ' + s.visita.nombre + ' · ' + page;
}
let retry = 1000;
function connect() {
  const port = (Number(location.port) || 80) + 1;
  const ws = new WebSocket('ws://' + location.hostname + ':' + port + '/');
  ws.onopen = () => { retry = 1000; document.body.classList.remove('lost'); };
  ws.onmessage = ev => { try { render(JSON.parse(ev.data)); } catch (e) { console.error(e); } };
  ws.onclose = () => { document.body.classList.add('lost'); setTimeout(connect, retry); retry = Math.min(retry * 2, 10000); };
}
window.addEventListener('load', connect);
)JS";

// The full-screen board. Its layout draws a fixed 1600×900 board, or 900×1600 once the window is
// more than 1.1 times taller than wide, and scales it to fit and centres it. For example, an
// 800×600 window gives k = min(0.5, 0.667) = 0.5, a board of 800×450 and top = 75. render updates
// the main board only when listo is set. Panels show by priority: final over penales over minuto.
// put returns true only when text changes, so the shrinking in fit runs only on new text or on a
// change of orientation.
const char* const kBoard = R"HTML(<!DOCTYPE html>
<html lang="es"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Tabrino de Hockey</title>
<style>
html, body { margin: 0; height: 100%; background: #000; overflow: hidden; }
[hidden] { display: none !important; }
body { font-family: Impact, 'Roboto Condensed', 'Arial Narrow', sans-serif; font-weight: bold; color: #fff; }
.digits { font-family: 'DSEG7 Classic', 'DSEG7 Modern', 'DS-Digital', monospace; font-weight: bold; font-style: normal; }
#stage { position: absolute; left: 0; top: 0; transform-origin: 0 0; }
.board { position: relative; display: grid; box-sizing: border-box; padding: 12px; gap: 8px; }
.land { width: 1600px; height: 900px;
  grid-template-columns: 460px 1fr 460px; grid-template-rows: 300px 110px 1fr;
  grid-template-areas: "sl clock sv" "nl per nv" "gl mid gv"; }
.port { width: 900px; height: 1600px;
  grid-template-columns: 1fr 1fr; grid-template-rows: 270px 120px 110px 420px 1fr 300px;
  grid-template-areas: "clock clock" "per per" "nl nv" "gl gv" "mid mid" "sl sv"; }
.cell { position: relative; min-width: 0; min-height: 0; overflow: hidden; display: flex; align-items: center; justify-content: center; }
#clock { grid-area: clock; }
#reloj { line-height: 1; font-size: 170px; }
.fitbox { display: block; width: 100%; text-align: center; white-space: nowrap; overflow: hidden; }
#per { grid-area: per; flex-direction: column; color: #0f0; }
.port #per { flex-direction: row; gap: 40px; }
#per .title { font-size: 32px; }
#periodo { font-size: 90px; line-height: 1; }
.name { font-size: 72px; color: #ff0; line-height: 110px; }
#nl { grid-area: nl; } #nv { grid-area: nv; }
.goals { font-size: 400px; line-height: 1; }
.port .goals { font-size: 380px; }
#gl { grid-area: gl; } #gv { grid-area: gv; }
#mid { grid-area: mid; display: grid; grid-template-columns: 1fr 1fr; grid-template-rows: auto 1fr auto; gap: 4px 16px; }
.stat { display: flex; flex-direction: column; align-items: center; }
.stat .title { font-size: 28px; }
.fouls { font-size: 150px; line-height: 1; color: #0ff; }
.tos { font-size: 70px; line-height: 1; color: #ff0; }
.cards { display: flex; gap: 18px; justify-content: center; font-size: 34px; min-height: 48px; }
.card { display: inline-flex; align-items: center; gap: 6px; }
.card i { display: inline-block; width: 22px; height: 32px; border-radius: 3px; }
.blue i { background: #1e50ff; } .red i { background: #e00010; }
.port #mid { grid-template-columns: repeat(4, 1fr); grid-template-rows: auto auto; }
.port #fl { grid-column: 1; grid-row: 1; } .port #ml { grid-column: 2; grid-row: 1; }
.port #fv { grid-column: 3; grid-row: 1; } .port #mv { grid-column: 4; grid-row: 1; }
.port #pos { grid-row: 2; grid-column: 1 / span 4; }
#pos { grid-column: 1 / span 2; color: #ff0; display: flex; align-items: baseline; justify-content: center; gap: 16px; }
#pos .title { font-family: 'Liberation Sans', Arial, sans-serif; font-size: 22px; }
#posesion { font-size: 72px; }
.side { flex-direction: column; gap: 6px; }
#sl { grid-area: sl; } #sv { grid-area: sv; }
.slot { display: flex; align-items: center; gap: 14px; color: #ff80ff; font-size: 64px; height: 96px; }
.slot b { font-family: Impact, 'Roboto Condensed', sans-serif; font-size: 30px; color: #fff; background: #a0107a; border-radius: 8px; padding: 4px 10px; }
.who { display: block; font-size: 20px; max-width: 240px; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
.free { font-size: 30px; color: #fff; display: flex; align-items: baseline; gap: 12px; }
.free span { font-size: 64px; color: #0ff; }
.legend { position: absolute; left: 50%; bottom: 14px; transform: translateX(-50%); color: #0f0; font-size: 30px; }
.panel { position: absolute; inset: 0; background: #000; display: flex; flex-direction: column; align-items: center; justify-content: space-evenly; padding: 24px; box-sizing: border-box; text-align: center; }
.panel .head { color: #0f0; font-size: 96px; line-height: 1.1; max-width: 100%; }
.port .panel .head { font-size: 72px; }
.panel .team { color: #0ff; font-size: 60px; white-space: nowrap; overflow: hidden; max-width: 100%; }
#tcount { font-size: 260px; line-height: 1; }
.port #tcount { font-size: 190px; }
.trow { display: flex; gap: 30px; align-items: center; justify-content: center; width: 100%; }
.port .trow { flex-direction: column; gap: 6px; }
.trow .tn { color: #0ff; font-size: 48px; max-width: 520px; white-space: nowrap; overflow: hidden; }
.trow .tg { color: #0ff; font-size: 120px; line-height: 1; }
#treloj { color: #ff0; font-size: 110px; }
.shots { display: flex; gap: 18px; }
.shot { width: 70px; height: 70px; border-radius: 50%; border: 6px solid #fff; box-sizing: border-box; }
.shot.gol { background: #0f0; border-color: #0f0; } .shot.fallo { background: #f00; border-color: #f00; }
.srow { display: grid; grid-template-columns: 600px auto 140px; gap: 30px; align-items: center; width: 100%; }
.port .srow { grid-template-columns: 1fr; justify-items: center; gap: 10px; }
.srow .sn { font-size: 60px; white-space: nowrap; overflow: hidden; text-align: right; }
.port .srow .sn { text-align: center; max-width: 100%; }
.srow .sg { font-size: 120px; }
#winner { color: #ff0; font-size: 150px; }
#wbox { width: 100%; }
#wtitle { color: #0ff; font-size: 120px; }
#draw { color: #ff0; font-size: 180px; }
.scorer { position: absolute; left: 0; right: 0; bottom: 0; display: flex; align-items: center; gap: 14px;
  padding: 6px 12px; box-sizing: border-box; background: rgba(0,0,0,.88); border-top: 5px solid #ff0; font-size: 44px; line-height: 1.2; }
.scorer .num { color: #ff0; flex: none; }
.scorer .fitbox { text-align: left; flex: 1; min-width: 0; }
.lost #stage { opacity: .35; }
#lostnote { display: none; position: fixed; left: 0; right: 0; bottom: 2vh; text-align: center; color: #f44; font: bold 3vmin sans-serif; }
.lost #lostnote { display: block; }
</style></head>
<body>
<div id="stage"><div id="board" class="board land">
  <div id="sl" class="cell side">
    <div class="slot" id="sl0"><b>CASTIGO<small class="who" id="sl0w"></small></b><span class="digits" id="sl0t">00:00</span></div>
    <div class="slot" id="sl1"><b>CASTIGO<small class="who" id="sl1w"></small></b><span class="digits" id="sl1t">00:00</span></div>
    <div class="free" id="frl">Libre x Faltas <span id="librel">0</span></div>
  </div>
  <div id="clock" class="cell digits"><span class="fitbox" id="reloj">00:00</span></div>
  <div id="sv" class="cell side">
    <div class="slot" id="sv0"><b>CASTIGO<small class="who" id="sv0w"></small></b><span class="digits" id="sv0t">00:00</span></div>
    <div class="slot" id="sv1"><b>CASTIGO<small class="who" id="sv1w"></small></b><span class="digits" id="sv1t">00:00</span></div>
    <div class="free" id="frv">Libre x Faltas <span id="librev">0</span></div>
  </div>
  <div id="nl" class="cell"><span class="name fitbox" id="nombrel"></span></div>
  <div id="per" class="cell"><span class="title">PERIODO</span><span id="periodo">1</span></div>
  <div id="nv" class="cell"><span class="name fitbox" id="nombrev"></span></div>
  <div id="gl" class="cell goals"><span id="golesl">0</span>
    <div class="scorer" id="scl" hidden><span class="num" id="scln"></span><span class="fitbox" id="sclt"></span></div></div>
  <div id="mid" class="cell">
    <div class="stat" id="fl"><span class="title" style="color:#0ff">FALTAS</span><span class="fouls" id="faltasl">0</span></div>
    <div class="stat" id="fv"><span class="title" style="color:#0ff">FALTAS</span><span class="fouls" id="faltasv">0</span></div>
    <div class="stat" id="ml"><span class="title" style="color:#ff0">MINUTO</span><span class="tos" id="tiemposl">0</span>
      <div class="cards"><span class="card blue" id="azl"><i></i><span id="azlt">0</span></span><span class="card red" id="rol"><i></i><span id="rolt">0</span></span></div></div>
    <div class="stat" id="mv"><span class="title" style="color:#ff0">MINUTO</span><span class="tos" id="tiemposv">0</span>
      <div class="cards"><span class="card blue" id="azv"><i></i><span id="azvt">0</span></span><span class="card red" id="rov"><i></i><span id="rovt">0</span></span></div></div>
    <div id="pos"><span id="posesion">45</span><span class="title">POSESION</span></div>
  </div>
  <div id="gv" class="cell goals"><span id="golesv">0</span>
    <div class="scorer" id="scv" hidden><span class="num" id="scvn"></span><span class="fitbox" id="scvt"></span></div></div>
  <div class="legend" id="legend" hidden>PENALES</div>

  <div class="panel" id="ptimeout" hidden>
    <div class="head"><span id="ttitulo">MINUTO</span> <span id="tequipo" style="color:#0ff"></span></div>
    <div class="digits" id="tcount">00:00</div>
    <div class="trow"><span class="tn" id="tl"></span><span class="tg" id="tgl"></span>
      <span class="digits" id="treloj">00:00</span><span class="tg" id="tgv"></span><span class="tn" id="tv"></span></div>
  </div>
  <div class="panel" id="pshootout" hidden>
    <div class="head" id="stitulo">DEFINICION A PENALES</div>
    <div class="srow"><span class="sn" id="snl"></span><span class="shots" id="shl"></span><span class="sg" id="sgl">0</span></div>
    <div class="srow"><span class="sn" id="snv"></span><span class="shots" id="shv"></span><span class="sg" id="sgv">0</span></div>
  </div>
  <div class="panel" id="pend" hidden>
    <div class="head" id="etitulo">PARTIDO FINALIZADO</div>
    <div id="wbox"><div id="wtitle">GANADOR</div><span class="fitbox" id="winner"></span></div>
    <div id="draw">EMPATE</div>
  </div>
</div></div>
<div id="lostnote">Sin conexión con el marcador: reintentando…</div>
<script>
%LIVE%
let names = ['', ''], shape = '';
function layout() {
  const port = innerHeight > innerWidth * 1.1;
  const b = $('board');
  b.className = 'board ' + (port ? 'port' : 'land');
  const w = port ? 900 : 1600, h = port ? 1600 : 900;
  const k = Math.min(innerWidth / w, innerHeight / h);
  const st = $('stage');
  st.style.transform = 'scale(' + k + ')';
  st.style.left = ((innerWidth - w * k) / 2) + 'px';
  st.style.top = ((innerHeight - h * k) / 2) + 'px';
  const now = (port ? 'p' : 'l');
  if (now !== shape) { shape = now; fitAll(); }
}
function fitAll() { fit('reloj', 170); fit('nombrel', 72); fit('nombrev', 72); fit('tequipo', 96); fit('winner', 150); fit('snl', 60); fit('snv', 60); fit('tl', 48); fit('tv', 48); }
window.addEventListener('resize', layout);
layout();
function slot(id, s, whose) {
  show(id, s.activo); put(id + 'w', whose);
  put(id + 't', s.minutos + ':' + s.segundos); paint(id + 't', s.color);
}
function team(k, t) {
  if (put('nombre' + k, t.nombre)) fit('nombre' + k, 72);
  put('goles' + k, t.goles);
  put('faltas' + k, t.faltas); paint('faltas' + k, t.colorfaltas);
  put('tiempos' + k, t.tiempos); paint('tiempos' + k, t.colortiempos);
  show('fr' + k, t.libre_visible); put('libre' + k, t.libre);
  show('az' + k, t.azules_visible); put('az' + k + 't', t.azules);
  show('ro' + k, t.rojas_visible); put('ro' + k + 't', t.rojas);
  slot('s' + k + '0', t.castigos[0], t.nombre); slot('s' + k + '1', t.castigos[1], t.nombre);
}
// The scorer of the last goal, under his side's goals, while the program sends him.
function scorer(g) {
  for (const k of ['l', 'v']) {
    const on = !!g && (g.equipo === 'local') === (k === 'l');
    show('sc' + k, on);
    if (!on) continue;
    put('sc' + k + 'n', String(g.numero));
    put('sc' + k + 't', g.nombre); fit('sc' + k + 't', 44);
  }
}
function shots(id, list) {
  const box = $(id);
  while (box.children.length < list.length) box.appendChild(document.createElement('span'));
  list.forEach((s, i) => { box.children[i].className = 'shot ' + s; });
}
function render(s) {
  if (s.listo) {
    put('reloj', s.reloj.minutos + ':' + s.reloj.segundos); paint('reloj', s.reloj.color);
    put('periodo', s.periodo); paint('periodo', s.colorperiodo);
    team('l', s.local); team('v', s.visita);
    show('pos', s.posesion.visible); put('posesion', s.posesion.segundos); paint('posesion', s.posesion.color);
    show('legend', s.penales_disponibles);
    scorer(s.goleador);
    titled(s, 'Tabrino de Hockey');
  }
  const t = s.minuto, p = s.penales, e = s.final;
  show('pend', !!e); show('pshootout', !e && !!p); show('ptimeout', !e && !p && !!t);
  if (t) {
    put('ttitulo', t.titulo); if (put('tequipo', t.equipo)) fit('tequipo', 96);
    put('tcount', t.minutos + ':' + t.segundos); paint('tcount', t.color);
    if (put('tl', t.local)) fit('tl', 48); put('tgl', t.goleslocal);
    if (put('tv', t.visita)) fit('tv', 48); put('tgv', t.golesvisita);
    put('treloj', t.reloj);
  }
  if (p) {
    put('stitulo', p.titulo);
    if (put('snl', p.local.nombre)) fit('snl', 60); put('sgl', p.local.goles); shots('shl', p.local.tiros);
    if (put('snv', p.visita.nombre)) fit('snv', 60); put('sgv', p.visita.goles); shots('shv', p.visita.tiros);
  }
  if (e) {
    put('etitulo', e.titulo); show('wbox', e.hayganador); show('draw', e.empate);
    put('wtitle', e.textoganador); if (put('winner', e.ganador)) fit('winner', 150); put('draw', e.textoempate);
  }
  document.body.dataset.version = s.version;
}
</script></body></html>
)HTML";

// The broadcast bar, with a transparent background so whatever it is drawn over shows through. Its
// render ignores any message without listo. Team names shrink from 30 to 18 px on one line, then
// from 26 to 16 px on two lines, and only then are cut with an ellipsis at 18 px. The penalty list
// is rebuilt on each message to hold exactly the active entries. Period "E" is shown as DESCANSO.
const char* const kOverlay = R"HTML(<!DOCTYPE html>
<html lang="es"><head><meta charset="utf-8">
<title>Tabrino de Hockey - marcador</title>
<style>
html, body { margin: 0; background: transparent; overflow: hidden; }
[hidden] { display: none !important; }
body { font-family: Impact, 'Roboto Condensed', 'Arial Narrow', sans-serif; font-weight: bold; color: #fff; padding: 16px; }
.digits { font-family: 'DSEG7 Classic', 'DSEG7 Modern', 'DS-Digital', monospace; font-weight: bold; }
#bar { display: inline-grid; grid-template-columns: 330px 70px 150px 70px 330px; align-items: stretch;
  height: 56px; font-size: 30px; box-shadow: 0 2px 8px rgba(0,0,0,.5); }
#bar > * { display: flex; align-items: center; justify-content: center; min-width: 0; }
.nm { background: #111a; background: rgba(10,10,10,.85); color: #ff0; padding: 0 14px; white-space: nowrap; overflow: hidden; }
#nl { justify-content: flex-end; } #nv { justify-content: flex-start; }
.nm span { display: block; min-width: 0; max-width: 100%; max-height: 56px; overflow: hidden; white-space: nowrap; line-height: 1; }
.nm span.two { white-space: normal; text-align: inherit; }
.nm span.cut { text-overflow: ellipsis; }
#nl span { text-align: right; }
.sc { background: #fff; color: #000; font-size: 40px; }
#mid { background: #000; flex-direction: column; line-height: 1; }
#per { color: #0f0; font-size: 16px; }
#reloj { font-size: 26px; }
#under { display: grid; grid-template-columns: 400px 150px 400px; margin-top: 4px; font-size: 20px; }
.sus { display: flex; gap: 6px; min-height: 28px; }
#ul { grid-column: 1; justify-content: flex-end; } #uv { grid-column: 3; justify-content: flex-start; }
#pos { grid-column: 2; }
.sus span { background: rgba(160,16,122,.92); color: #fff; padding: 2px 8px; border-radius: 4px; }
.sus span .digits { font-size: 16px; color: #ffd0ff; margin-left: 4px; }
.sus span .who { display: inline-block; vertical-align: bottom; max-width: 220px; margin-left: 4px; font-size: 14px;
  white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
#pos { justify-self: center; background: rgba(0,0,0,.85); color: #ff0; padding: 2px 10px; border-radius: 4px; }
#goal { display: grid; grid-template-columns: 400px 150px 400px; margin-top: 4px; font-size: 22px; }
#goal > span { max-width: 400px; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; background: rgba(10,10,10,.88);
  color: #fff; padding: 2px 10px; border-left: 5px solid #ff0; box-sizing: border-box; }
#gsl { grid-column: 1; justify-self: end; } #gsv { grid-column: 3; justify-self: start; }
#goal b { color: #ff0; margin-right: 8px; }
.lost #bar { opacity: .4; }
</style></head>
<body>
<div id="bar">
  <div class="nm" id="nl"><span id="nombrel"></span></div>
  <div class="sc" id="golesl">0</div>
  <div id="mid"><span id="per">PERIODO 1</span><span class="digits" id="reloj">00:00</span></div>
  <div class="sc" id="golesv">0</div>
  <div class="nm" id="nv"><span id="nombrev"></span></div>
</div>
<div id="under"><div class="sus" id="ul"></div><div id="pos" hidden>POSESION <span class="digits" id="posesion"></span></div><div class="sus" id="uv"></div></div>
<div id="goal"><span id="gsl" hidden><b>GOL</b><b id="gsln"></b><span id="gslt"></span></span><span id="gsv" hidden><b>GOL</b><b id="gsvn"></b><span id="gsvt"></span></span></div>
<script>
%LIVE%
// A name on the bar: smaller on one line, then on two lines, and only where
// even that cannot fit, cut with "…" where it shows.
function fitName(id) {
  const e = $(id);
  const over = () => e.scrollWidth > e.clientWidth + 0.5 || e.scrollHeight > e.clientHeight + 0.5;
  e.className = ''; let size = 30; e.style.fontSize = size + 'px';
  while (over() && size > 18) { size -= 1; e.style.fontSize = size + 'px'; }
  if (!over()) return;
  e.className = 'two'; size = 26; e.style.fontSize = size + 'px';
  while (over() && size > 16) { size -= 1; e.style.fontSize = size + 'px'; }
  if (!over()) return;
  e.className = 'cut'; e.style.fontSize = '18px';
}
function sus(id, list, whose) {
  const box = $(id);
  const on = list.filter(s => s.activo);
  while (box.children.length > on.length) box.lastChild.remove();
  while (box.children.length < on.length) {
    const s = document.createElement('span'); s.textContent = 'CASTIGO';
    const w = document.createElement('span'); w.className = 'who'; s.appendChild(w);
    const d = document.createElement('span'); d.className = 'digits'; s.appendChild(d); box.appendChild(s);
  }
  on.forEach((s, i) => {
    box.children[i].children[0].textContent = whose;
    box.children[i].lastChild.textContent = s.minutos + ':' + s.segundos;
  });
}
function render(s) {
  if (!s.listo) return;
  if (put('nombrel', s.local.nombre)) fitName('nombrel');
  if (put('nombrev', s.visita.nombre)) fitName('nombrev');
  put('golesl', s.local.goles); put('golesv', s.visita.goles);
  put('per', s.periodo === 'E' ? 'DESCANSO' : 'PERIODO ' + s.periodo);
  put('reloj', s.reloj.minutos + ':' + s.reloj.segundos); paint('reloj', s.reloj.color);
  sus('ul', s.local.castigos, s.local.nombre); sus('uv', s.visita.castigos, s.visita.nombre);
  titled(s, 'Tabrino de Hockey');
  show('pos', s.posesion.visible); put('posesion', s.posesion.segundos);
  // The scorer of the last goal, under his side, while the program sends him.
  const g = s.goleador;
  for (const k of ['l', 'v']) {
    const on = !!g && (g.equipo === 'local') === (k === 'l');
    show('gs' + k, on);
    if (!on) continue;
    put('gs' + k + 'n', String(g.numero)); put('gs' + k + 't', g.nombre);
    // A long name is drawn smaller before it is cut.
    const e = $('gs' + k); let size = 22; e.style.fontSize = size + 'px';
    while (e.scrollWidth > e.clientWidth + 0.5 && size > 14) { size -= 1; e.style.fontSize = size + 'px'; }
  }
  document.body.dataset.version = s.version;
}
</script></body></html>
)HTML";

// Puts the shared script in place of %LIVE% inside the page's script tag. That script calls the
// render function each page defines, once for every message, so a page without render would only
// log errors.
QByteArray withLive(const char* page) {
    QByteArray out(page);
    // Replaces every occurrence of the placeholder. Each page holds exactly one.
    out.replace("%LIVE%", kLive);
    return out;
}

}  // namespace

// Built on the first call and reused after that. The static local is initialised only once, even
// with calls from several threads.
QByteArray boardPage() {
    // QByteArray shares its data implicitly, so returning the static copy does not duplicate the
    // page.
    static const QByteArray page = withLive(kBoard);
    return page;
}

// Built and cached the same way as boardPage, once on the first call.
QByteArray overlayPage() {
    static const QByteArray page = withLive(kOverlay);
    return page;
}

}  // namespace tabrino::qt

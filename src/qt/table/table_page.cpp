// The officials' page: the live board on top, the role's actions below as
// large touch targets. It keeps its token and the actions not yet answered
// in the browser's storage for this address, numbers every action, and
// sends again what had no answer when the connection comes back; the
// program runs each number once.
#include <QByteArray>

#include "qt/table/table_server.h"

namespace tabrino::qt {

namespace {

// The script keeps the token, the last number and the unanswered queue in localStorage, and saves
// them after each change. It connects to the page's port plus one (80 if the address has none) at
// /mesa. It sends hello with the token, or else shows the pairing form. After a lost connection it
// retries after 500, 1000, 2000 and 4000 ms, then every 5000 ms. An action leaves the queue only
// on an ack without later. On welcome, seq is raised to the server's last, so new numbers come
// after the last one taken.
const char* const kPage = R"HTML(<!DOCTYPE html>
<html lang="es"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="referrer" content="no-referrer">
<title>Mesa · Tabrino de Hockey</title>
<style>
html, body { margin: 0; background: #111; color: #fff; font-family: 'Roboto Condensed', 'Liberation Sans', Arial, sans-serif; }
[hidden] { display: none !important; }
body { display: flex; flex-direction: column; min-height: 100vh; }
#board { display: grid; grid-template-columns: 1fr auto 1fr; align-items: center; gap: 4px 8px; padding: 8px; background: #000; border-bottom: 2px solid #333; }
.name { font-size: 15px; font-weight: bold; color: #ff0; text-align: center; overflow: hidden; text-overflow: ellipsis; white-space: nowrap; }
.goals { font-size: 44px; font-weight: bold; text-align: center; line-height: 1; }
#mid { text-align: center; grid-row: 1 / span 2; grid-column: 2; }
#clock { font-family: 'DSEG7 Classic', monospace; font-size: 34px; color: #f00; }
#period { font-size: 14px; color: #0ff; }
#possession { font-size: 14px; color: #ff0; }
.fouls { font-size: 13px; color: #0ff; text-align: center; }
#who { padding: 6px 10px; font-size: 14px; color: #bbb; display: flex; justify-content: space-between; gap: 8px; }
#status { min-height: 28px; padding: 6px 10px; font-size: 17px; font-weight: bold; }
#status.ok { color: #6f6; } #status.no { color: #f96; }
#actions { flex: 1; display: grid; grid-template-columns: 1fr 1fr; gap: 8px; padding: 8px; align-content: start; }
#actions button, form button, #question button { min-height: 56px; font-size: 18px; font-weight: bold; border-radius: 8px; border: 0; color: #fff; padding: 6px; }
#actions button { background: #264d8c; }
#actions button.wide { grid-column: 1 / span 2; }
#actions button.big { min-height: 96px; font-size: 24px; background: #8c2626; }
#actions button.undo { background: #444; font-size: 15px; }
#actions button:active { filter: brightness(1.4); }
#actions button.single { min-height: 45vh; font-size: 32px; }
/* Home stays on the left and away on the right on a tablet too. */
@media (min-width: 700px) { .goals { font-size: 64px; } .name { font-size: 22px; } #clock { font-size: 52px; }
  #actions { column-gap: 24px; } }
form { padding: 16px; display: flex; flex-direction: column; gap: 12px; max-width: 480px; }
form label { font-size: 17px; }
form input { font-size: 24px; min-height: 48px; padding: 4px 8px; border-radius: 6px; border: 1px solid #666; background: #222; color: #fff; }
form button { background: #26733a; }
#question { position: fixed; inset: 0; background: rgba(0,0,0,.85); display: flex; align-items: center; justify-content: center; }
#question div { background: #222; border: 2px solid #ff0; border-radius: 10px; padding: 16px; max-width: 90vw; }
#question p { font-size: 19px; white-space: pre-line; }
#question button { min-width: 120px; margin: 6px; background: #264d8c; }
body.lost #board, body.lost #actions { opacity: .4; }
#lost { background: #8c2626; padding: 6px 10px; font-size: 15px; }
</style></head>
<body>
<div id="board">
  <div class="name" id="nl"></div><div id="mid"><div id="clock">--:--</div><div id="period"></div><div id="possession"></div></div><div class="name" id="nv"></div>
  <div class="goals" id="gl">-</div><div class="goals" id="gv">-</div>
  <div class="fouls" id="fl"></div><div></div><div class="fouls" id="fv"></div>
</div>
<div id="lost" hidden>Sin conexión con el marcador: reintentando…</div>
<div id="who"><span id="device"></span><span id="pending"></span></div>
<div id="status"></div>
<form id="pair" hidden>
  <label for="code">Código de la ventana «Mesa en red» del operador</label>
  <input id="code" inputmode="numeric" autocomplete="off" maxlength="6" pattern="[0-9]{6}" required>
  <label for="name">Nombre de este dispositivo</label>
  <input id="name" maxlength="32" placeholder="Teléfono de Ana">
  <button id="pairbutton" type="submit">Emparejar</button>
</form>
<div id="actions"></div>
<div id="question" hidden><div><p id="qtext"></p><button id="yes">Sí</button><button id="no">No</button></div></div>
<script>
'use strict';
const $ = id => document.getElementById(id);
const store = window.localStorage;
let token = store.getItem('mesa.token') || '';
let seq = Number(store.getItem('mesa.seq') || 0);
let queue = JSON.parse(store.getItem('mesa.queue') || '[]');
let ws = null, ready = false, retry = 500, question = 0;
// The code of the QR link, read once and taken out of the address.
const fromLink = (location.hash.match(/^#(\d{6})$/) || [])[1];
if (fromLink) { $('code').value = fromLink; history.replaceState(null, '', location.pathname); }

function save() { store.setItem('mesa.token', token); store.setItem('mesa.seq', String(seq)); store.setItem('mesa.queue', JSON.stringify(queue)); }
function status(text, ok) { const s = $('status'); s.textContent = text; s.className = ok ? 'ok' : 'no'; }
function pending() { $('pending').textContent = queue.length ? queue.length + ' sin confirmar' : ''; }
function send(obj) { if (ws && ws.readyState === 1) ws.send(JSON.stringify(obj)); }

function render(s) {
  if (!s.listo) return;
  $('nl').textContent = s.local.nombre; $('nv').textContent = s.visita.nombre;
  $('gl').textContent = s.local.goles; $('gv').textContent = s.visita.goles;
  $('fl').textContent = 'Faltas ' + s.local.faltas; $('fv').textContent = 'Faltas ' + s.visita.faltas;
  $('clock').textContent = s.reloj.minutos + ':' + s.reloj.segundos; $('clock').style.color = s.reloj.color;
  $('period').textContent = s.periodo === 'E' ? 'Descanso' : 'Período ' + s.periodo;
  $('possession').textContent = s.posesion.visible ? 'Posesión ' + s.posesion.segundos : '';
}

function buttons(list) {
  const box = $('actions'); box.textContent = '';
  const single = list.length === 1;
  for (const a of list) {
    const b = document.createElement('button');
    b.textContent = a.label; b.dataset.action = a.id;
    if (single || a.id === 'clock') b.classList.add('wide', 'big');
    if (single) b.classList.add('single');
    else if (/_undo$|_cancel$|_end$/.test(a.id)) b.classList.add('undo');
    if (!/^(home|away)_/.test(a.id) && !single && a.id !== 'clock') b.classList.add('wide');
    b.addEventListener('click', () => tap(a.id, a.label));
    box.appendChild(b);
  }
  // Home on the left, away on the right, as on the board.
  const order = a => a.dataset.action.startsWith('home_') ? 1 : a.dataset.action.startsWith('away_') ? 2 : 0;
  const all = [...box.children];
  const home = all.filter(b => order(b) === 1), away = all.filter(b => order(b) === 2), rest = all.filter(b => order(b) === 0);
  box.textContent = '';
  rest.forEach(b => box.appendChild(b));
  for (let i = 0; i < Math.max(home.length, away.length); i++) {
    box.appendChild(home[i] || document.createElement('span')); box.appendChild(away[i] || document.createElement('span'));
  }
}

// At most eight actions a second leave the page (the program takes ten):
// taps quicker than that, or kept while the connection was lost, wait here
// in order instead of being refused.
let sent = new Set(), sentAt = [], pumpTimer = 0;
function pump() {
  pumpTimer = 0;
  if (!ready) return;
  const now = Date.now();
  sentAt = sentAt.filter(t => now - t < 1000);
  for (const q of queue) {
    if (sent.has(q.seq)) continue;
    if (sentAt.length >= 8) { pumpTimer = setTimeout(pump, 1000 - (now - sentAt[0]) + 5); return; }
    send({ t: 'act', seq: q.seq, action: q.action }); sent.add(q.seq); sentAt.push(now);
  }
}
function tap(action, label) {
  seq += 1; queue.push({ seq, action }); save(); pending();
  status(label + '…', true);
  if (!pumpTimer) pump();
}

function paired(m) {
  ready = true;
  $('pair').hidden = true;
  $('device').textContent = m.name + ' · ' + m.role;
  if (m.last > seq) seq = m.last;
  buttons(m.actions);
  // What had no answer goes again, in order; numbers already taken are not run twice.
  sent = new Set(); clearTimeout(pumpTimer); pumpTimer = 0;
  save(); pending(); pump();
}

function received(m) {
  if (!m.t) { render(m); return; }
  switch (m.t) {
    case 'paired': token = m.token; seq = 0; queue = []; save(); paired(m); status('Emparejado: ' + m.role, true); break;
    case 'welcome': paired(m); break;
    case 'ack':
      if (m.later) {
        // Not taken yet: it stays, and goes again (with those after it) in a moment.
        sent.delete(m.seq); status(m.text, false);
        clearTimeout(pumpTimer); pumpTimer = setTimeout(pump, 1000);
        break;
      }
      queue = queue.filter(q => q.seq !== m.seq); save(); pending();
      if (!m.repeat) status(m.text, m.ok);
      // Counted for whoever watches the page (the tests): answers taken as done.
      if (m.ok && !m.repeat) document.body.dataset.done = Number(document.body.dataset.done || 0) + 1;
      break;
    case 'question': question = m.question; $('qtext').textContent = m.text; $('question').hidden = false; break;
    case 'question_closed': if (m.question === question) { $('question').hidden = true; question = 0; } break;
    case 'error':
      status(m.text, false);
      if (m.forget) { token = ''; seq = 0; queue = []; save(); pending(); $('actions').textContent = ''; $('device').textContent = ''; }
      if (!token) $('pair').hidden = false;
      break;
  }
}

function answer(yes) { send({ t: 'answer', question, yes }); $('question').hidden = true; question = 0; }
$('yes').addEventListener('click', () => answer(true));
$('no').addEventListener('click', () => answer(false));
$('pair').addEventListener('submit', ev => {
  ev.preventDefault();
  send({ t: 'pair', code: $('code').value.trim(), name: $('name').value.trim() });
});

function connect() {
  const port = (Number(location.port) || 80) + 1;
  ready = false;
  ws = new WebSocket('ws://' + location.hostname + ':' + port + '/mesa');
  ws.onopen = () => {
    retry = 500; document.body.classList.remove('lost'); $('lost').hidden = true;
    if (token) send({ t: 'hello', token }); else $('pair').hidden = false;
  };
  ws.onmessage = ev => { try { received(JSON.parse(ev.data)); } catch (e) { console.error(e); } };
  ws.onclose = () => {
    ready = false; document.body.classList.add('lost'); $('lost').hidden = false;
    setTimeout(connect, retry); retry = Math.min(retry * 2, 5000);
  };
}
pending();
connect();
</script>
</body></html>
)HTML";

}  // namespace

// Each call builds a new QByteArray from the page text, and TableServer sends it at /mesa with its
// size as Content-Length. In the page, pump lets at most eight actions go in any second. A ninth
// waits until the oldest of those is a second old, plus 5 ms. buttons puts actions that are not
// home_ or away_ first, across both columns. It then lays out home and away buttons side by side,
// with an empty span where one side has fewer, so each pair shares a row.
QByteArray tablePage() { return QByteArray(kPage); }

}  // namespace tabrino::qt

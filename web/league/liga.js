// Every rink of a competition, live: the retained board of each rink from
// the league's broker over MQTT over WebSockets. The page only subscribes.
// Address: liga.html?competicion=NAME[&servidor=wss://host:port]; the broker
// serving this page is the default server.
(function () {
  "use strict";
  const params = new URLSearchParams(location.search);
  const competition = params.get("competicion") || "liga";
  const server = params.get("servidor") || (location.protocol === "https:" ? "wss://" : "ws://") + location.host;
  const boards = new Map();
  const main = document.getElementById("pistas");
  const link = document.getElementById("enlace");
  document.getElementById("titulo").textContent = "Resultados en vivo · " + competition;

  function el(tag, cls, text) {
    const e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function board(rink) {
    let b = boards.get(rink);
    if (b) return b;
    const root = el("section", "pista");
    root.dataset.pista = rink;
    const head = el("div", "cabecera");
    const name = el("span", "nombre-pista", rink);
    const online = el("span", "conexion", "");
    head.append(name, online);
    const score = el("div", "marcador");
    const home = el("div", "equipo local");
    const goals = el("div", "goles", "–");
    const away = el("div", "equipo visita");
    score.append(home, goals, away);
    const time = el("div", "tiempo");
    const period = el("span", "periodo");
    const clock = el("span", "reloj");
    time.append(period, clock);
    const last = el("ul", "ultimos");
    root.append(head, score, time, last);
    b = { root, online, home, goals, away, period, clock, last, lastSeq: 0 };
    boards.set(rink, b);
    // Rinks in name order, so a page never jumps around.
    const after = [...main.children].find((c) => c.dataset.pista > rink);
    main.insertBefore(root, after || null);
    document.getElementById("vacio").hidden = true;
    return b;
  }

  function periodText(p) {
    if (!p) return "";
    return /^\d+$/.test(p) ? "Periodo " + p : p;
  }

  function show(rink, s) {
    const b = board(rink);
    const t = s.tablero;
    if (t && t.listo) {
      b.home.textContent = t.local.nombre;
      b.away.textContent = t.visita.nombre;
      b.goals.textContent = t.local.goles + " – " + t.visita.goles;
      b.period.textContent = periodText(t.periodo);
      b.clock.textContent = t.reloj.minutos + ":" + t.reloj.segundos;
      if (t.final && t.final.titulo) b.period.textContent = t.final.titulo;
    }
    b.last.replaceChildren();
    for (const g of s.goles || []) {
      const li = el("li", g.secuencia > b.lastSeq && b.lastSeq ? "nuevo" : "",
        "Gol de " + g.equipo + " · " + periodText(g.periodo) + " " + g.reloj + " · " + g.local + "–" + g.visita);
      b.last.append(li);
    }
    if (s.goles && s.goles.length) b.lastSeq = Math.max(b.lastSeq, s.goles[0].secuencia);
    b.root.dataset.version = t ? String(t.version) : "";
    if (window.tabrinoSeen) window.tabrinoSeen(rink + " " + b.goals.textContent);
  }

  const client = mqtt.connect(server, { protocolVersion: 4, reconnectPeriod: 2000, clean: true });
  client.on("connect", () => {
    link.textContent = "En vivo";
    client.subscribe(["tabrino/" + competition + "/+/estado", "tabrino/" + competition + "/+/conexion"], { qos: 1 });
  });
  client.on("reconnect", () => { link.textContent = "Reconectando…"; });
  client.on("offline", () => { link.textContent = "Sin conexión con el servidor"; });
  client.on("message", (topic, payload) => {
    const parts = topic.split("/");
    const rink = parts[2];
    const text = new TextDecoder().decode(payload);
    if (parts[3] === "conexion") {
      const up = text === "en línea";
      const b = board(rink);
      b.online.textContent = up ? "en línea" : "sin conexión";
      b.root.classList.toggle("caida", !up);
      return;
    }
    try {
      show(rink, JSON.parse(text));
    } catch (e) {
      // A message that is not a board is left out; the rest go on.
    }
  });
})();

// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's console: one WebSocket brings a snapshot, then every change as it happens.
// Everything a pupil wrote is put in as text, never as markup.
"use strict";

const GOODS = ["sølv", "rav", "pelsverk", "jern", "smykker", "våpen"];
const token = new URLSearchParams(location.search).get("token") || "";
const withToken = (path) => token ? path + (path.includes("?") ? "&" : "?") + "token=" + encodeURIComponent(token) : path;
const $ = (id) => document.getElementById(id);

let open = true;
let arrivals = 0;
let departures = 0;
const tradeRows = new Map();
const playerRows = new Map();

function cell(row, text) {
  const td = document.createElement("td");
  td.textContent = text;
  row.appendChild(td);
  return td;
}

function clock(iso) {
  const d = new Date(iso);
  return isNaN(d) ? "" : d.toLocaleTimeString("nb-NO");
}

function gave(offer, sign) {
  const parts = [];
  offer.forEach((n, k) => { if (-sign * n > 0) parts.push((-sign * n) + " " + GOODS[k]); });
  return parts.join(", ") || "ingenting";
}

function showState() {
  $("state").textContent = open ? "Åpent" : "Stengt";
  $("state").className = "state " + (open ? "open" : "closed");
  $("toggle").textContent = open ? "Steng markedet" : "Åpne markedet";
}

function showCounts() {
  $("arrivals").textContent = arrivals;
  $("departures").textContent = departures;
  $("playerCount").textContent = "(" + playerRows.size + ")";
}

function addPlayer(p) {
  removePlayer(p.id);
  const row = document.createElement("tr");
  row.dataset.id = p.id;
  const face = document.createElement("img");
  face.src = withToken("face?n=" + p.image);
  face.alt = "";
  cell(row, "").appendChild(face);
  cell(row, p.name).className = "name";
  cell(row, p.address);
  cell(row, clock(p.since));
  cell(row, p.trades).className = "trades";
  $("players").tBodies[0].appendChild(row);
  playerRows.set(p.id, row);
}

function removePlayer(id) {
  const row = playerRows.get(id);
  if (row) {
    row.remove();
    playerRows.delete(id);
  }
}

function countTrade(id) {
  const row = playerRows.get(id);
  if (row) {
    const td = row.querySelector(".trades");
    td.textContent = Number(td.textContent) + 1;
  }
}

function showTrade(t) {
  let row = tradeRows.get(t.number);
  if (!row) {
    row = document.createElement("tr");
    $("trades").tBodies[0].prepend(row);
    tradeRows.set(t.number, row);
  }
  row.replaceChildren();
  row.className = t.status === "uenige" ? "disputed" : (t.reportedByB ? "" : "half");
  cell(row, t.number);
  cell(row, clock(t.time));
  cell(row, t.nameA);
  cell(row, gave(t.offerA, 1));
  cell(row, t.nameB);
  cell(row, gave(t.offerA, -1));
  cell(row, t.status);
}

function showTotals(totals) {
  const head = $("totals").tHead.rows[0];
  const body = $("totals").tBodies[0].rows[0];
  head.replaceChildren();
  body.replaceChildren();
  GOODS.forEach((g, k) => {
    const th = document.createElement("th");
    th.textContent = g;
    head.appendChild(th);
    cell(body, totals[k] || 0);
  });
}

function logEvent(text) {
  const li = document.createElement("li");
  li.textContent = text;
  $("events").prepend(li);
  while ($("events").children.length > 100) $("events").lastChild.remove();
}

function apply(m) {
  switch (m.type) {
    case "snapshot":
      playerRows.forEach((row) => row.remove());
      playerRows.clear();
      tradeRows.forEach((row) => row.remove());
      tradeRows.clear();
      $("events").replaceChildren();
      m.players.forEach(addPlayer);
      m.trades.forEach(showTrade);
      $("tradeCount").textContent = "(" + m.tradeCount + ")";
      showTotals(m.totals);
      open = m.open;
      arrivals = m.arrivals;
      departures = m.departures;
      m.refusals.forEach((r) => logEvent(clock(r.time) + " Avvist: " + r.text));
      break;
    case "entered":
      arrivals++;
      addPlayer(m.player);
      break;
    case "left":
      departures++;
      removePlayer(m.id);
      break;
    case "trade":
      if (!tradeRows.has(m.trade.number)) {
        countTrade(m.trade.idA);
        countTrade(m.trade.idB);
        $("tradeCount").textContent = "(" + (tradeRows.size + 1) + ")";
      }
      showTrade(m.trade);
      showTotals(m.totals);
      break;
    case "refused":
      logEvent(clock(m.refusal.time) + " Avvist: " + m.refusal.text);
      break;
    case "state":
      open = m.open;
      logEvent(new Date().toLocaleTimeString("nb-NO") + (open ? " Markedet ble åpnet" : " Markedet ble stengt"));
      break;
    case "notice":
      logEvent(clock(m.time) + " Melding sendt: " + m.text);
      break;
  }
  showState();
  showCounts();
}

function connect() {
  const scheme = location.protocol === "https:" ? "wss://" : "ws://";
  const socket = new WebSocket(scheme + location.host + withToken("/live"));
  socket.onopen = () => {
    $("link").textContent = "Direkte fra marketd";
    $("link").className = "link";
  };
  socket.onmessage = (e) => apply(JSON.parse(e.data));
  socket.onclose = () => {
    $("link").textContent = "Mistet forbindelsen med marketd – prøver igjen …";
    $("link").className = "link down";
    setTimeout(connect, 2000);
  };
}

async function post(path, body) {
  const headers = {"X-Marketd-Console": "1"};
  if (token) headers["X-Marketd-Token"] = token;
  const response = await fetch(path, {method: "POST", headers, body});
  if (!response.ok) throw new Error(response.status);
  return response.headers.get("Content-Type")?.includes("json") ? response.json() : null;
}

$("noticeForm").addEventListener("submit", async (e) => {
  e.preventDefault();
  const text = $("notice").value.trim();
  if (!text) return;
  try {
    const answer = await post("notice", text);
    $("feedback").textContent = "Meldingen nådde " + answer.reached + " elever.";
    $("notice").value = "";
  } catch (err) {
    $("feedback").textContent = "Meldingen ble ikke sendt (" + err.message + ").";
  }
});

$("toggle").addEventListener("click", async () => {
  try {
    await post(open ? "close" : "open");
  } catch (err) {
    $("feedback").textContent = "Det gikk ikke (" + err.message + ").";
  }
});

$("csv").href = withToken("trades.csv");
showState();
// The state first, so the page is whole as soon as it has loaded; then the live updates.
fetch(withToken("state"))
  .then((r) => r.json())
  .then((snapshot) => apply(Object.assign(snapshot, {type: "snapshot"})))
  .catch(() => {})
  .finally(connect);

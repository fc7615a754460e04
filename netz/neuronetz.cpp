/*
 * Builds a layered net from recorded operations and runs it forward and backward for training.
 * KnotenHinzufuegen and Verbinden append to ops and create the nodes and forward connections.
 * Abschliessen then adds bias links and, in each target node, backward links that point into the
 * forward connections and the source values, so no vector may grow after it. For each sample,
 * Zuruecksetzen and EingabeSetzen add weighted inputs into each target's summe, and Vorwaerts
 * pushes tanh values layer by layer. ZielSetzen and Rueckwaerts spread the error and add
 * gradients, and Lernschritt turns the summed gradients into sign-driven weight steps.
 */
#include "netz/neuronetz.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

// ops opens with the layer count, and everything between the input and output layers is hidden, so
// a count of 3 gives one hidden layer.
NeuroNetz_t::NeuroNetz_t(unsigned schichtenAnzahl) : ops{schichtenAnzahl}, schichten(schichtenAnzahl - 2) {}

void NeuroNetz_t::KnotenHinzufuegen(unsigned schicht, unsigned anzahl) {
  ops.push_back(schicht);
  ops.push_back(anzahl);
  if (schicht == 0) {
    // One node more than asked for is the bias node, so 16 inputs make 17 entries.
    eingaben.assign(anzahl + 1, KnotenEingabe_t{});
    eingaben.back().wert = 1.0;
  } else if (schicht > schichten.size()) {
    ausgaben.assign(anzahl, KnotenAusgabe_t{});
  } else {
    // Hidden layer n lives at schichten[n - 1].
    schichten[schicht - 1].assign(anzahl, KnotenInnen_t{});
  }
}

void NeuroNetz_t::Verbinden(unsigned vonSchicht, unsigned vonKnoten, unsigned zuSchicht, unsigned zuKnoten,
                            double gewicht) {
  // Only the four node numbers are recorded; the weight is not part of the record.
  ops.insert(ops.end(), {vonSchicht, vonKnoten, zuSchicht, zuKnoten});
  // The cast gives both branches of the conditional the common base type.
  KnotenZiel_t* ziel = zuSchicht > schichten.size() ? static_cast<KnotenZiel_t*>(&ausgaben[zuKnoten])
                                                    : &schichten[zuSchicht - 1][zuKnoten];
  // Only input and hidden nodes own ausgaenge, so the source is taken from one of those two
  // layers.
  auto& ausgaenge = vonSchicht == 0 ? eingaben[vonKnoten].ausgaenge : schichten[vonSchicht - 1][vonKnoten].ausgaenge;
  ausgaenge.push_back({ziel, gewicht});
}

template <typename Quelle>
void NeuroNetz_t::RueckverbindungenAnlegen(Quelle& quelle) {
  double* fehler = nullptr;
  // Only target nodes have fehler, so links from inputs and the bias get a null error pointer.
  if constexpr (std::is_base_of_v<KnotenZiel_t, Quelle>) fehler = &quelle.fehler;
  for (Verbindung_t& v : quelle.ausgaenge) {
    // Each link starts with gradient 0, step startSchritt and direction +1, and points at the
    // source's value and at the forward connection whose weight it adjusts.
    v.ziel->eingaenge.push_back({0, parameter.startSchritt, 1, &quelle.wert, fehler, &v});
  }
  // Counted once per forward connection, including the bias links, because eingaben includes the
  // bias node.
  anzahlGewichte += static_cast<uint32_t>(quelle.ausgaenge.size());
}

void NeuroNetz_t::Abschliessen() {
  // Schritt 1: bias connections, after any the builder gave the bias node; not recorded.
  auto& bias = eingaben.back().ausgaenge;
  // Every hidden and output node gets a bias link with weight 0.
  for (auto& schicht : schichten)
    for (KnotenInnen_t& k : schicht) bias.push_back({&k, 0});
  for (KnotenAusgabe_t& k : ausgaben) bias.push_back({&k, 0});

  // Schritt 2: backward links, hidden sources first so that they lead each eingaenge.
  for (auto& schicht : schichten)
    for (KnotenInnen_t& k : schicht) RueckverbindungenAnlegen(k);
  // Input and bias sources come last, so their error-free links end up at the tail of each
  // eingaenge.
  for (KnotenEingabe_t& k : eingaben) RueckverbindungenAnlegen(k);

  // Schritt 3: each node's links from hidden sources, which pass the error back, stand before ohneFehler.
  auto grenzeSetzen = [](KnotenZiel_t& k) {
    // Because hidden sources were linked first, every link before the first null one carries an
    // error; an output node with 5 hidden sources plus the bias gets ohneFehler 5.
    auto ohne = std::find_if(k.eingaenge.begin(), k.eingaenge.end(),
                             [](const Rueckverbindung_t& r) { return r.quelleFehler == nullptr; });
    k.ohneFehler = static_cast<size_t>(ohne - k.eingaenge.begin());
  };
  for (auto& schicht : schichten) std::for_each(schicht.begin(), schicht.end(), grenzeSetzen);
  std::for_each(ausgaben.begin(), ausgaben.end(), grenzeSetzen);
}

void NeuroNetz_t::Zuruecksetzen() {
  // The last node is the bias, and it keeps its value of 1.0.
  for (size_t i = 0; i + 1 < eingaben.size(); ++i) eingaben[i].wert = 0;
  for (auto& schicht : schichten)
    for (KnotenInnen_t& k : schicht) k.summe = 0;
  for (KnotenAusgabe_t& k : ausgaben) k.summe = 0;
}

void NeuroNetz_t::EingabeSetzen(int index, double x) {
  KnotenEingabe_t& k = eingaben[index];
  k.wert = x;
  // The contribution is added at once, so Zuruecksetzen must come first and each input must be set
  // only once per sample, or it is counted twice.
  for (const Verbindung_t& v : k.ausgaenge) v.ziel->summe += v.gewicht * x;
}

void NeuroNetz_t::Vorwaerts() {
  // The bias value is 1, so each bias link adds just its weight.
  for (const Verbindung_t& v : eingaben.back().ausgaenge) v.ziel->summe += v.gewicht;
  for (auto& schicht : schichten) {
    for (KnotenInnen_t& k : schicht) {
      // A node's sum from the inputs and from earlier layers is complete by the time its layer is
      // reached.
      k.wert = std::tanh(k.summe);
      for (const Verbindung_t& v : k.ausgaenge) v.ziel->summe += v.gewicht * k.wert;
    }
  }
  // Output nodes are linear.
  for (KnotenAusgabe_t& k : ausgaben) k.wert = k.summe;
}

void NeuroNetz_t::FehlerLoeschen() {
  for (auto& schicht : schichten)
    for (KnotenInnen_t& k : schicht) k.fehler = 0;
  for (KnotenAusgabe_t& k : ausgaben) k.fehler = 0;
}

// Each link's gradient grows by source value times d; links from hidden nodes also pass d,
// weighted by the forward weight, back into the source's fehler.
void NeuroNetz_t::FehlerVerteilen(KnotenZiel_t& knoten, double d) {
  size_t i = 0;
  for (; i < knoten.ohneFehler; ++i) {
    Rueckverbindung_t& r = knoten.eingaenge[i];
    r.gradient += *r.quelleWert * d;
    *r.quelleFehler += r.vorwaerts->gewicht * d;
  }
  for (; i < knoten.eingaenge.size(); ++i) {
    Rueckverbindung_t& r = knoten.eingaenge[i];
    r.gradient += *r.quelleWert * d;
  }
}

void NeuroNetz_t::ZielSetzen(int index, double ziel, double rate) {
  KnotenAusgabe_t& k = ausgaben[index];
  // With rate 1, target 1, output 0.6 and 100 weights, e = 2 * 0.4 / 100 = 0.008.
  double e = 2 * rate * (ziel - k.wert) / static_cast<double>(anzahlGewichte);
  k.fehler = e;
  FehlerVerteilen(k, e);
}

void NeuroNetz_t::Rueckwaerts() {
  for (auto schicht = schichten.rbegin(); schicht != schichten.rend(); ++schicht) {
    // The slope 1 - wert² of tanh is raised by flachTerm. Layers are visited back to front, so a
    // layer's fehler is complete before it is spread further back.
    for (KnotenInnen_t& k : *schicht) FehlerVerteilen(k, (1 - k.wert * k.wert + parameter.flachTerm) * k.fehler);
  }
}

void NeuroNetz_t::GewichtAnpassen(Rueckverbindung_t& r, Zufallsgenerator_t& zufall) {
  // When the gradient is zero or opposes the current direction, the direction flips and the step
  // shrinks; for example, 1e-7 times about 0.5 gives 5e-8, never below minSchritt.
  if (r.vorzeichen * r.gradient <= 0) {
    r.vorzeichen = -r.vorzeichen;
    r.schritt = std::max(r.schritt * zufall.Reell(parameter.schrumpfMin, parameter.schrumpfMax), parameter.minSchritt);
  } else {
    r.schritt = std::min(r.schritt * zufall.Reell(parameter.wachsMin, parameter.wachsMax), parameter.maxSchritt);
  }
  // Clearing the gradient ends the batch for this link.
  r.gradient = 0;
  double& w = r.vorwaerts->gewicht;
  w += r.vorzeichen * r.schritt;
  // A clamped weight restarts from the smallest step.
  if (w > parameter.maxGewicht) {
    w = parameter.maxGewicht;
    r.schritt = parameter.minSchritt;
  }
  if (w < -parameter.maxGewicht) {
    w = -parameter.maxGewicht;
    r.schritt = parameter.minSchritt;
  }
}

void NeuroNetz_t::Lernschritt(Zufallsgenerator_t& zufall) {
  // Outputs are handled first, then hidden layers back to front, so the same generator state
  // always draws the same factors for the same links.
  for (KnotenAusgabe_t& k : ausgaben)
    for (Rueckverbindung_t& r : k.eingaenge) GewichtAnpassen(r, zufall);
  for (auto schicht = schichten.rbegin(); schicht != schichten.rend(); ++schicht)
    for (KnotenInnen_t& k : *schicht)
      for (Rueckverbindung_t& r : k.eingaenge) GewichtAnpassen(r, zufall);
}

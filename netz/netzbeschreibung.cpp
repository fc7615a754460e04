// netz/netzbeschreibung.cpp - the net text form: operation count, the recorded operations
// (30 to a line), then one line of weights per input node, bias node last, and per hidden node.
// Net files are untrusted: Laden checks every count and node number before it builds anything.
#include "netz/neuronetz.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "netz/klassisches_format.h"

bool NeuroNetz_t::Speichern(std::ostream& aus) const {
  KlassischesFormat_t format(aus, 10);
  if (!(aus << ops.size() << ' ')) return false;
  for (size_t i = 0; i < ops.size(); ++i) {
    aus << ops[i] << ' ';
    if ((i + 1) % 30 == 0) aus << '\n';
    if (!aus) return false;
  }
  if (!(aus << '\n')) return false;

  auto zeileSchreiben = [&aus](const std::vector<Verbindung_t>& ausgaenge) {
    for (const Verbindung_t& v : ausgaenge)
      if (!(aus << v.gewicht << ' ')) return false;
    return static_cast<bool>(aus << '\n');
  };
  for (const KnotenEingabe_t& k : eingaben)
    if (!zeileSchreiben(k.ausgaenge)) return false;
  for (const auto& schicht : schichten)
    for (const KnotenInnen_t& k : schicht)
      if (!zeileSchreiben(k.ausgaenge)) return false;
  return true;
}

// The layer pairs must name every layer once, and each quadruple must lead from an existing
// node to an existing node of a higher layer (a number above the last hidden layer is the
// output layer). Anything else would index outside the node vectors or break the forward order.
bool NeuroNetz_t::OpsPruefen(const std::vector<uint32_t>& ops) {
  uint32_t schichtenAnzahl = ops[0];
  if (schichtenAnzahl < 3 || schichtenAnzahl > MaxSchichten) return false;
  size_t p = 2 * size_t{schichtenAnzahl} + 1;
  if (ops.size() < p || (ops.size() - p) % 4 != 0) return false;

  std::vector<int64_t> anzahl(schichtenAnzahl, -1);
  for (size_t k = 0; k < schichtenAnzahl; ++k) {
    uint32_t schicht = ops[2 * k + 1];
    if (schicht >= schichtenAnzahl || anzahl[schicht] >= 0 || ops[2 * k + 2] > MaxKnoten) return false;
    anzahl[schicht] = ops[2 * k + 2];
  }
  anzahl[0] += 1;  // the bias node may be a source too

  uint32_t ausgabeSchicht = schichtenAnzahl - 1;
  for (; p < ops.size(); p += 4) {
    uint32_t von = ops[p], zu = std::min(ops[p + 2], ausgabeSchicht);
    if (von >= ausgabeSchicht || zu <= von) return false;
    if (ops[p + 1] >= anzahl[von] || ops[p + 3] >= anzahl[zu]) return false;
  }
  return true;
}

bool NeuroNetz_t::Laden(std::istream& ein) {
  KlassischesFormat_t format(ein);
  uint32_t n = 0;
  if (!(ein >> n) || n == 0 || n > MaxOps) return false;
  std::vector<uint32_t> gelesen;
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t op = 0;
    if (!(ein >> op)) return false;
    gelesen.push_back(op);
  }
  if (!OpsPruefen(gelesen)) return false;

  // Built through the recording builders, so the new net's ops equal the ones read.
  uint32_t schichtenAnzahl = gelesen[0];
  NeuroNetz_t neu(schichtenAnzahl);
  size_t p = 1;
  for (; p < 2 * size_t{schichtenAnzahl} + 1; p += 2) neu.KnotenHinzufuegen(gelesen[p], gelesen[p + 1]);
  for (; p < gelesen.size(); p += 4) neu.Verbinden(gelesen[p], gelesen[p + 1], gelesen[p + 2], gelesen[p + 3]);
  neu.Abschliessen();

  auto zeileLesen = [&ein](std::vector<Verbindung_t>& ausgaenge) {
    for (Verbindung_t& v : ausgaenge)
      if (!(ein >> v.gewicht) || !std::isfinite(v.gewicht)) return false;
    return true;
  };
  for (KnotenEingabe_t& k : neu.eingaben)
    if (!zeileLesen(k.ausgaenge)) return false;
  for (auto& schicht : neu.schichten)
    for (KnotenInnen_t& k : schicht)
      if (!zeileLesen(k.ausgaenge)) return false;

  *this = std::move(neu);
  return true;
}

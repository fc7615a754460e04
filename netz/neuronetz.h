// netz/neuronetz.h - NeuroNetz_t: a small multilayer perceptron with listed connections,
// trained in batches by a sign-driven step size whose factors are drawn from NetzZufall.
// Layers: 0 inputs (plus a bias node of value 1), 1..H hidden tanh layers, H + 1 linear outputs.
// Invariant: after Abschliessen no node or connection is added, because backward links
// point into the node and connection vectors. Moving a net keeps those buffers, copying
// would not, so a net can be moved but not copied.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "brett/zufallsgenerator.h"

struct NetzParameter_t {
  double schrumpfMin = 0.45;
  double schrumpfMax = 0.55;
  double wachsMin = 1.16;
  double wachsMax = 1.24;
  double minSchritt = 1e-11;  // also the step after a weight was clamped
  double startSchritt = 1e-7;
  double maxSchritt = 0.5;
  double maxGewicht = 19.9999999;
  double flachTerm = 0.001;  // keeps saturated tanh nodes learning
};

class NeuroNetz_t {
 public:
  struct Verbindung_t;

  // Backward link kept in the target node; gradient > 0 means the weight should grow.
  struct Rueckverbindung_t {
    double gradient = 0;
    double schritt = 0;
    int32_t vorzeichen = 1;
    const double* quelleWert = nullptr;
    double* quelleFehler = nullptr;  // null for input sources, which take no error
    Verbindung_t* vorwaerts = nullptr;
  };

  struct Knoten_t {
    double wert = 0;
  };

  struct KnotenZiel_t : Knoten_t {
    double summe = 0;
    double fehler = 0;
    std::vector<Rueckverbindung_t> eingaenge;
    // Index of the first incoming link without quelleFehler; the links before it come from hidden nodes.
    size_t ohneFehler = 0;
  };

  struct Verbindung_t {
    KnotenZiel_t* ziel = nullptr;
    double gewicht = 0;
  };

  struct KnotenEingabe_t : Knoten_t {
    std::vector<Verbindung_t> ausgaenge;
  };

  struct KnotenInnen_t : KnotenZiel_t {
    std::vector<Verbindung_t> ausgaenge;
  };

  struct KnotenAusgabe_t : KnotenZiel_t {};

  // Limits on what a net file may describe; the program's own nets stay far below them.
  static constexpr uint32_t MaxKnoten = 10000;  // per layer
  static constexpr uint32_t MaxSchichten = 16;
  static constexpr uint32_t MaxOps = 1u << 22;

  explicit NeuroNetz_t(unsigned schichtenAnzahl);
  NeuroNetz_t(NeuroNetz_t&&) = default;
  NeuroNetz_t& operator=(NeuroNetz_t&&) = default;
  NeuroNetz_t(const NeuroNetz_t&) = delete;
  NeuroNetz_t& operator=(const NeuroNetz_t&) = delete;

  // Building, recorded in ops. Layer and node numbers are trusted here; Laden checks its own.
  void KnotenHinzufuegen(unsigned schicht, unsigned anzahl);
  void Verbinden(unsigned vonSchicht, unsigned vonKnoten, unsigned zuSchicht, unsigned zuKnoten,
                 double gewicht = 0);
  void Abschliessen();

  // One sample: Zuruecksetzen, EingabeSetzen per input, Vorwaerts; for training then
  // FehlerLoeschen, ZielSetzen per output, Rueckwaerts. Gradients add up until Lernschritt.
  void Zuruecksetzen();
  void EingabeSetzen(int index, double x);
  void Vorwaerts();
  double AusgabeWert(int index) const { return ausgaben[index].wert; }
  void FehlerLoeschen();
  void ZielSetzen(int index, double ziel, double rate);
  void Rueckwaerts();
  // Draws one factor per link from zufall, links in a fixed order.
  void Lernschritt(Zufallsgenerator_t& zufall = NetzZufall());

  // Text form: the recorded operations, then every weight. Speichern returns false as soon
  // as the stream fails. Laden reads into a fresh net and takes it over only when the whole
  // text was read and describes a sound net; otherwise this net is left as it was.
  bool Speichern(std::ostream& aus) const;
  bool Laden(std::istream& ein);

  size_t EingabeAnzahl() const { return eingaben.empty() ? 0 : eingaben.size() - 1; }
  size_t AusgabeAnzahl() const { return ausgaben.size(); }
  uint32_t AnzahlGewichte() const { return anzahlGewichte; }
  const std::vector<uint32_t>& Ops() const { return ops; }

 private:
  void FehlerVerteilen(KnotenZiel_t& knoten, double d);
  void GewichtAnpassen(Rueckverbindung_t& link, Zufallsgenerator_t& zufall);
  // Hidden sources pass their error back; input sources take none.
  template <typename Quelle>
  void RueckverbindungenAnlegen(Quelle& quelle);
  static bool OpsPruefen(const std::vector<uint32_t>& ops);

  std::vector<uint32_t> ops;
  std::vector<KnotenEingabe_t> eingaben;  // the last one is the bias node
  std::vector<std::vector<KnotenInnen_t>> schichten;
  std::vector<KnotenAusgabe_t> ausgaben;
  uint32_t anzahlGewichte = 0;  // forward connections, bias ones included; scales the output error
  NetzParameter_t parameter;
};

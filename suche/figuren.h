// suche/figuren.h - piece placement and mobility. FigurenMobilitaet and Figurenwertung (declared in
// suche/bewertung.h) give White's terms minus Black's; Mobilitaet is one colour's knight square values and
// mobility, positive for that colour.
#pragma once
#include "brett/halbzugdaten.h"
#include "brett/stellung.h"
#include "suche/bewertung.h"

template <Farbe c>
Wertpaar_t Mobilitaet(const Stellung_t& stellung, const Halbzugdaten_t& hz);

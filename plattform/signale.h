// plattform/signale.h - process signals.
#pragma once

// A GUI that closes its end of the pipe must not kill the engine in the middle of a write.
void SchreibfehlerAbfangen();

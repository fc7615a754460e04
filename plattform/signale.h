// plattform/signale.h - process signals.
#pragma once

// A GUI that closes its end of the pipe, or a file-size limit reached, must not kill the engine in the middle of
// a write: the write fails instead, and the writer reports it.
void SchreibfehlerAbfangen();

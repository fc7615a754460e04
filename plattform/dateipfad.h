// plattform/dateipfad.h - how this system joins a directory and a file name.
#pragma once

constexpr char Verzeichnistrenner = '/';

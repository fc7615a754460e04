// netz/klassisches_format.h - KlassischesFormat_t: numbers in net files and sample lines are
// written and read in the classic locale whatever the program's global locale is; a minimum
// precision can be raised for the duration. Both are restored on leaving the scope.
#pragma once
#include <ios>
#include <locale>

class KlassischesFormat_t {
 public:
  explicit KlassischesFormat_t(std::ios_base& strom, std::streamsize mindestPraezision = 0)
      : strom(strom), altesLocale(strom.imbue(std::locale::classic())), altePraezision(strom.precision()) {
    if (altePraezision < mindestPraezision) strom.precision(mindestPraezision);
  }
  ~KlassischesFormat_t() {
    strom.precision(altePraezision);
    strom.imbue(altesLocale);
  }
  KlassischesFormat_t(const KlassischesFormat_t&) = delete;
  KlassischesFormat_t& operator=(const KlassischesFormat_t&) = delete;

 private:
  std::ios_base& strom;
  std::locale altesLocale;
  std::streamsize altePraezision;
};

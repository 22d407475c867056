// A company's formal name as people say it: without its legal forms, its
// corporate tails and the city or province it begins with, for the makers
// that no line of the makers list names and the vendor-prefix registry's
// names.
#pragma once

#include "identity/text_range.h"

namespace varnet {

// `maker` (trimmed) as people say it, a part of `maker`, its case kept:
// - a short name in brackets is the name ("International Business Machines
//   (IBM)" as "IBM"); a note in brackets ends the text ("Sercomm (Suzhou)
//   Corporation" as "Sercomm");
// - legal forms taken off the end, also after a dot ("Thomas-Krenn.AG"),
//   then corporate tails ("Freescale Semiconductor" as "Freescale"), again
//   and again, and a dash left hanging with them ("Acme - Inc." as "Acme");
// - a city or province taken off the front ("Shenzhen Xunlong" as
//   "Xunlong").
// Never empty for a non-empty `maker`: a text that is only legal forms
// stays whole ("Co. Ltd."), and so does a form or tail joined by "and" or
// "&" ("Acme and Co.").
TextRange WithoutCorporateWords(TextRange maker);

}  // namespace varnet

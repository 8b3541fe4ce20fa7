// Language choice and the text tables of English, French and German.
#include "localisation/DuzudBasicTexts.h"

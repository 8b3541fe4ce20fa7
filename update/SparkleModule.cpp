#include "update/SparkleModule.h"

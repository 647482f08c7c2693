/*
 * Defines the single shared file variable declared in the header.
 */
#include "app/image_file.h"

pc::DosFile ImageFile;

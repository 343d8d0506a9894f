#pragma once

#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TMyList.h"

// The owning list of candidates.
class TCandidatos : public TMyList<TCandidato> {};

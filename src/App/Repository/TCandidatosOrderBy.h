#pragma once

// Sort order of the candidate searches, passed unchanged from the main window
// to the data-access objects.
enum class TCandidatosOrderBy { cobOrderByNome, cobOrderByDataAvaliacao };

// Status filter of the candidate searches: every evaluation, only the
// incomplete ones or only the complete ones.
enum class TCandidatosAvaliacaoFilter { cfTodos, cfIncompleta, cfCompleta };

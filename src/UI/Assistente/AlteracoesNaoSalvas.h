#pragma once

class TCandidato;

// True when the candidate's records hold something no save has stored yet:
// a stored record marked changed, a sheet, stroke set, stroke, time mark or
// qualitative answer not stored yet, or a deletion waiting for the next
// save. A candidate or evaluation never stored counts only through what it
// holds: its own fields come from the first step, which tells its edits
// apart itself, and a new correction opens already marked with its group.
bool AlteracoesNaoSalvas(const TCandidato &candidato);

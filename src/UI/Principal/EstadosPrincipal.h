#pragma once

#include <cstdint>

// The enumerations of the main window.

// The entries of the side menu.
enum TMenuItemOpcao : std::uint8_t {
    mioInicio,
    mioAdicionar,
    mioVideos,
    mioManual,
    mioConfiguracao,
    mioSobre,
    mioSobreOsAutores,
    mioSair
};

// The side menu's width: with its logos and labels, or only its icons.
enum TMenuEstado : std::uint8_t { meExpandido, meContraido };

// What the group tree's focus allows: nothing, a top-level group, a group
// under another, or a rename under way.
enum TGrupoEstado : std::uint8_t { geNenhum, geRaiz, geFilho, geEmEdicao };

// Whether a group's list shows its evaluations alone or also its subgroups'.
enum TListaAvaliacoes : std::uint8_t { laGrupo, laGrupoSubGrupo };

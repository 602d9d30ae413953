#pragma once
// How a form's header differs from the frame's own (PoeCabecalho): the exit mark, the number's
// text, the nature with or without its code, the customer's name, document and state
// registration as the form prints them, the exit time, the address of a rural property; the CFOP
// as stored and the customer's further cells by saida::kDadosCliente but those the form fills
// itself.
#include <QString>

#include <array>
#include <string_view>

namespace avulsa {

struct OpcoesCabecalho {
    enum class Documento {
        CnpjCpf,   // CNPJ groups for person type 'J', CPF groups for any other (DocumentoCnpjCpf)
        PorTipo,   // the groups of the person type as stored (saida::DocumentoPorTipo)
        Guardado,  // CGC_CLIENTE as stored
    };
    enum class Inscricao {
        Formatada,  // erp.formata_rg_inscricao (InscricaoFormatada)
        Guardada,   // INSCRICAO_ESTADUAL_CLIENTE as stored
        Propria,    // the form's own
    };
    const char *xx = "XX";              // the exit mark (none: the form's own)
    QString numero = {};                // the number's text (empty: "000000")
    bool naturezaComCodigo = false;     // "code-description", else the description
    int natureza = 0;                   // characters of the nature (0: as its cell holds)
    const char *nome = "NOME_CLIENTE";  // the field in the "cliente" cell (none: the form's own)
    Documento documento = Documento::CnpjCpf;
    Inscricao inscricao = Inscricao::Formatada;
    bool hora = false;                  // the exit time in the "hora" cell
    std::array<std::string_view, 2> proprias{};  // cells of kDadosCliente the form fills itself
    // The address and district cells: the rural property's description and district, each where
    // it has one, else the entity's address and district.
    bool enderecoPropriedade = false;
};

}  // namespace avulsa

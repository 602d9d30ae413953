#pragma once
// The foot a form on continuous paper shows on every sheet of an invoice, on a closed sheet (over
// its masks) as on the last one: texts of the print row, settings of the layout, the number.
#include <string_view>

namespace saida {

struct TextoPe {
    enum class Origem : unsigned char {
        Campo,      // the print row's field `nome`, without the blanks around it
        Parametro,  // the layout's setting `nome` (erp.leiaute_parametro), read once a run
        Numero,     // the form number's last six digits
        Fixo,       // the text `nome` itself
    };
    std::string_view celula;
    Origem origem;
    const char *nome = "";
    const char *rotulo = "";  // before the text
};

constexpr TextoPe PeCampo(std::string_view celula, const char *campo, const char *rotulo = "")
{
    return {celula, TextoPe::Origem::Campo, campo, rotulo};
}
constexpr TextoPe PeParametro(std::string_view celula, const char *parametro, const char *rotulo = "")
{
    return {celula, TextoPe::Origem::Parametro, parametro, rotulo};
}
constexpr TextoPe PeNumero(std::string_view celula) { return {celula, TextoPe::Origem::Numero}; }
constexpr TextoPe PeFixo(std::string_view celula, const char *texto) { return {celula, TextoPe::Origem::Fixo, texto}; }

}  // namespace saida

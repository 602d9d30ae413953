#pragma once
// Bradesco's CNAB 240 payment layout (version 089, with PIX) as an overlay of the FEBRABAN
// tables (LayoutCnab240Pagamento.h): only the fields where Bradesco differs. Records not listed
// here (lote header, J, O, DARF/GPS/DARF Simples N, trailers) are the FEBRABAN ones.
#include "cnab/Sobreposicao.h"
#include "remessa/LayoutCnab240Pagamento.h"

namespace bankfiles::remessa::bradesco240 {

using cnab::brancos;
using cnab::Field;
using cnab::Layout;
using cnab::sobrepoe;
using cnab::zeros;
using enum cnab::Picture;
namespace F = cnab240;

// ---- Header de arquivo: the bank's name, layout version and density are fixed ----
inline constexpr Field kHeaderArquivoMudancas[] = {
    {"14.0", "nome_banco", 103, 132, X, 0, "BANCO BRADESCO                "},
    {"20.0", "versao_leiaute", 164, 166, N, 0, "089"},
    {"21.0", "densidade", 167, 171, N, 0, "01600"},
};
inline constexpr auto kHeaderArquivoCampos = sobrepoe(F::kHeaderArquivoCampos, kHeaderArquivoMudancas);
inline constexpr Layout kHeaderArquivo{"Bradesco 240 header de arquivo", 240, kHeaderArquivoCampos.campos()};
static_assert(cnab::valid(kHeaderArquivo));

// ---- Segmento A: the DOC and TED purposes are blank when they do not apply ----
inline constexpr Field kSegmentoAMudancas[] = {
    {"25.3A", "codigo_finalidade_doc", 218, 219, X},
    {"26.3A", "codigo_finalidade_ted", 220, 224, X},
};
inline constexpr auto kSegmentoACampos = sobrepoe(F::kSegmentoACampos, kSegmentoAMudancas);
inline constexpr Layout kSegmentoA{"Bradesco 240 segmento A", 240, kSegmentoACampos.campos()};
static_assert(cnab::valid(kSegmentoA));

// PIX transfer by key (45): no payee account (positions 21-43 blank).
inline constexpr Field kSegmentoAPixMudancas[] = {
    {"09.3A", "conta_favorecido_pix", 21, 43, X, 0, brancos(23)},
    {"24.3A", "outras_informacoes", 178, 217, X},  // the PIX message
    {"25.3A", "codigo_finalidade_doc", 218, 219, X},
    {"26.3A", "codigo_finalidade_ted", 220, 224, X},
};
inline constexpr auto kSegmentoAPixCampos = sobrepoe(F::kSegmentoACampos, kSegmentoAPixMudancas);
inline constexpr Layout kSegmentoAPix{"Bradesco 240 segmento A (PIX)", 240, kSegmentoAPixCampos.campos()};
static_assert(cnab::valid(kSegmentoAPix));

// ---- Segmento B: blanks after the notice field ----
inline constexpr Field kSegmentoBMudancas[] = {
    {"25.3B", "cnab_2", 227, 240, X, 0, brancos(14)},
};
inline constexpr auto kSegmentoBCampos = sobrepoe(F::kSegmentoBCampos, kSegmentoBMudancas);
inline constexpr Layout kSegmentoB{"Bradesco 240 segmento B", 240, kSegmentoBCampos.campos()};
static_assert(cnab::valid(kSegmentoB));

// PIX transfer by key (45): the key type in 15-17, the address, the PIX message and the key.
inline constexpr Field kSegmentoBPixMudancas[] = {
    {"06.3B", "tipo_chave", 15, 17, X},
    {"09.3B", "logradouro", 33, 62, X},
    {"10.3B", "informacao_pix", 63, 127, X},
    {"11.3B", "chave_pix", 128, 226, X},
    {"12.3B", "cnab_2", 227, 240, X, 0, brancos(14)},
};
inline constexpr auto kSegmentoBPixCampos = sobrepoe(F::kSegmentoBCampos, kSegmentoBPixMudancas);
inline constexpr Layout kSegmentoBPix{"Bradesco 240 segmento B (PIX)", 240, kSegmentoBPixCampos.campos()};
static_assert(cnab::valid(kSegmentoBPix));

// ---- Segmento J-52 of a PIX payment by QR code (47): the code and the transaction id ----
inline constexpr Field kSegmentoJ52Pix47Mudancas[] = {
    {"07.3J-52", "instrucao_movimento", 16, 17, N},
    {"15.3J-52", "pix_qrcode", 132, 210, X},
    {"16.3J-52", "chave_pix", 211, 240, X},
};
inline constexpr auto kSegmentoJ52Pix47Campos = sobrepoe(F::kSegmentoJ52Campos, kSegmentoJ52Pix47Mudancas);
inline constexpr Layout kSegmentoJ52Pix47{"Bradesco 240 segmento J-52 (PIX QR code)", 240,
                                          kSegmentoJ52Pix47Campos.campos()};
static_assert(cnab::valid(kSegmentoJ52Pix47));

// ---- Segmento W (FGTS): the tax identification instead of the seal alone ----
inline constexpr Field kSegmentoWMudancas[] = {
    {"11.3W", "receita", 179, 184, Xc},
    {"12.3W", "tipo_contribuinte", 185, 186, Xc},
    {"13.3W", "id_contribuinte", 187, 200, Xc},
    {"14.3W", "id_fgts", 201, 216, Xc},
    {"15.3W", "lacre_conectividade", 217, 225, Nc},
    {"16.3W", "digito_lacre", 226, 227, Nc},
    {"17.3W", "cnab", 228, 230, X, 0, brancos(3)},
};
inline constexpr auto kSegmentoWCampos = sobrepoe(F::kSegmentoWCampos, kSegmentoWMudancas);
inline constexpr Layout kSegmentoW{"Bradesco 240 segmento W", 240, kSegmentoWCampos.campos()};
static_assert(cnab::valid(kSegmentoW));

// ---- Segmento N, taxes the FEBRABAN tables do not carry ----
// N DARJ (21)
inline constexpr Field kSegmentoNDarjMudancas[] = {
    {"N4.04", "inscricao_estadual", 133, 140, Nc},
    {"N4.05", "documento_origem", 141, 156, Nc},
    {"N4.06", "valor_principal", 157, 171, N, 2},
    {"N4.07", "atualizacao_monetaria", 172, 186, N, 2, zeros(15)},
    {"N4.08", "juros_mora", 187, 201, N, 2},
    {"N4.09", "multa", 202, 216, N, 2},
    {"N4.10", "vencimento", 217, 224, N},
    {"N4.11", "periodo_parcela", 225, 230, Nc},
};
inline constexpr auto kSegmentoNDarjCampos = sobrepoe(F::kSegmentoNDarfCampos, kSegmentoNDarjMudancas);
inline constexpr Layout kSegmentoNDarj{"Bradesco 240 segmento N (DARJ)", 240, kSegmentoNDarjCampos.campos()};
static_assert(cnab::valid(kSegmentoNDarj));

// N GARE-SP ICMS (22), IPVA (23), DPVAT (24)
inline constexpr Field kSegmentoNGareMudancas[] = {
    {"N5.04", "identificacao_tributo", 133, 134, N},
    {"N5.05", "vencimento", 135, 142, N},
    {"N5.06", "inscricao_estadual", 143, 154, Nc},
    {"N5.07", "divida_ativa", 155, 167, Nc},
    {"N5.08", "periodo_referencia", 168, 173, Nc},
    {"N5.09", "numero_parcela", 174, 186, Nc},
    {"N5.10", "valor_receita", 187, 201, N, 2},
    {"N5.11", "juros_encargos", 202, 215, N, 2},
    {"N5.12", "multa", 216, 229, N, 2},
    {"N5.13", "cnab", 230, 230, X, 0, " "},
};
inline constexpr auto kSegmentoNGareCampos = sobrepoe(F::kSegmentoNDarfCampos, kSegmentoNGareMudancas);
inline constexpr Layout kSegmentoNGare{"Bradesco 240 segmento N (GARE/IPVA/DPVAT)", 240, kSegmentoNGareCampos.campos()};
static_assert(cnab::valid(kSegmentoNGare));

}  // namespace bankfiles::remessa::bradesco240

#include "PassosCabecalho.h"

#include "LeiauteNotaAvulsa.h"

#include <algorithm>

namespace avulsa {

void LeiauteNotaAvulsa::PoeCabecalho(const OpcoesCabecalho &o)
{
    using Documento = OpcoesCabecalho::Documento;
    using Inscricao = OpcoesCabecalho::Inscricao;
    if (o.xx)
        Poe("xx", QString::fromLatin1(o.xx));
    Poe("numero", o.numero.isEmpty() ? M("000000", numero) : o.numero);
    const QString natureza = o.naturezaComCodigo
                                 ? S("CODIGO_NATUREZA_OPERACAO") + QLatin1Char('-') + S("DESCRICAO_NATUREZA_OPERACAO")
                                 : S("DESCRICAO_NATUREZA_OPERACAO");
    Poe("natureza", o.natureza ? natureza.left(o.natureza) : natureza);
    Poe("cfop", S("CODIGO_NATUREZA_OPERACAO"));
    if (o.nome)
        Poe("cliente", S(o.nome));
    Poe("cnpj", o.documento == Documento::CnpjCpf   ? DocumentoCnpjCpf()
                : o.documento == Documento::PorTipo ? saida::DocumentoPorTipo(S("TIPO_PESSOA"), S("CGC_CLIENTE"))
                                                    : S("CGC_CLIENTE"));
    for (const saida::CampoCliente &c : saida::kDadosCliente)
        if (std::find(o.proprias.begin(), o.proprias.end(), c.celula) == o.proprias.end() &&
            !(o.enderecoPropriedade && (c.celula == "endereco" || c.celula == "bairro")))
            Poe(c.celula, c.data ? D(c.campo) : S(c.campo));
    if (o.enderecoPropriedade) {
        const auto ou = [](const QString &texto, const QString &outro) { return texto.isEmpty() ? outro : texto; };
        Poe("endereco", ou(S("DESCRICAO_PROPRIEDADE"), S("ENDERECO_ENTIDADE")));
        Poe("bairro", ou(S("BAIRRO_PROPRIEDADE"), S("BAIRRO_ENTIDADE")));
    }
    if (o.hora)
        Poe("hora", S("HORA_SAIDA"));
    if (o.inscricao != Inscricao::Propria)
        Poe("ie", o.inscricao == Inscricao::Formatada ? InscricaoFormatada() : S("INSCRICAO_ESTADUAL_CLIENTE"));
}

}  // namespace avulsa

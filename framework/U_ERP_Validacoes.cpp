#include "U_ERP_Validacoes.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "Math.h"
#include "Rotinas.h"
#include "Strings.h"
#include "TDatabase.h"
#include "TQuery.h"

namespace {

const QString QuebraLinha = QStringLiteral("\r\n");
const QString TituloAdvertencia = QStringLiteral(".:: Advertência ::.");

void Aviso(const QString &texto, const QString &titulo, int icone)
{
    MessageBox(texto, titulo, MB_OK | icone);
}

// The title's collection species and account (correspondent account, else the title's, else
// the bank's default), with the account text "numero-digito".
const char *const ContaDoTitulo =
    "coalesce(tr.seq_conta_correspondente, tr.sequencial_conta_corrente, "
    "bc.sequencial_conta_corrente)";

}  // namespace

bool BoletoHomologado(const QString &conta, bool mostraMensagem, qint64 idEspecieCobranca,
                      qint64 sequencialContaCorrente)
{
    TQuery q;
    q.SQL.Add(QStringLiteral("SELECT 1 FROM erp_fin.homologacao_boleto"));
    q.SQL.Add(QStringLiteral(" WHERE id_especie_cobranca = :id_especie_cobranca"));
    q.SQL.Add(QStringLiteral("   AND sequencial_conta_corrente = :sequencial_conta_corrente"));
    q.ParamByName(QStringLiteral("id_especie_cobranca"))->SetAsLargeInt(idEspecieCobranca);
    q.ParamByName(QStringLiteral("sequencial_conta_corrente"))->SetAsLargeInt(sequencialContaCorrente);
    q.Open();
    if (!q.IsEmpty())
        return true;
    if (mostraMensagem)
        Aviso(QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta ")
                  + conta + QStringLiteral(", espécie de cobrança ")
                  + FormatFloat(QStringLiteral("00000"), double(idEspecieCobranca))
                  + QStringLiteral("  e não será possível a emissão do boleto, por favor, "
                                   "contacte o administrador do sistema!"),
              TituloAdvertencia, MB_ICONWARNING);
    return false;
}

bool TituloLiberadoImpressaoBoleto(qint64 sequencialTituloReceber)
{
    TQuery conta;
    conta.SQL.Add(QStringLiteral("SELECT tr.id_especie_cobranca, ") + QLatin1String(ContaDoTitulo)
                  + QStringLiteral(" AS conta,"));
    conta.SQL.Add(QStringLiteral("       concat(cc.numero_conta, '-', cc.digito) AS conta_texto"));
    conta.SQL.Add(QStringLiteral("  FROM erp_fin.titulo_receber tr"));
    conta.SQL.Add(QStringLiteral("  JOIN erp_fin.banco bc ON bc.codigo_banco = tr.codigo_banco"));
    conta.SQL.Add(QStringLiteral("  JOIN erp_fin.conta_corrente cc ON cc.sequencial_conta_corrente = ")
                  + QLatin1String(ContaDoTitulo));
    conta.SQL.Add(QStringLiteral(" WHERE tr.sequencial_titulo_receber = :sequencial_titulo_receber"));
    conta.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsLargeInt(sequencialTituloReceber);
    conta.Open();
    if (conta.IsEmpty())
        return false;
    if (!BoletoHomologado(conta.FieldByName(QStringLiteral("conta_texto"))->AsString(), true,
                          conta.FieldByName(QStringLiteral("id_especie_cobranca"))->AsLargeInt(),
                          conta.FieldByName(QStringLiteral("conta"))->AsLargeInt()))
        return false;

    TQuery nfe;
    nfe.SQL.Add(QStringLiteral("SELECT nf.situacao, nf.forma_emissao"));
    nfe.SQL.Add(QStringLiteral("  FROM erp_fin.relacionamento_titulo_receber r"));
    nfe.SQL.Add(QStringLiteral("  JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = r.sequencial_nota_saida"));
    nfe.SQL.Add(QStringLiteral("  JOIN erp_nfe.nota_fiscal nf ON nf.id_nota_fiscal = ns.id_nota_fiscal"));
    nfe.SQL.Add(QStringLiteral(" WHERE r.sequencial_titulo_receber = :sequencial_titulo_receber"));
    nfe.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsLargeInt(sequencialTituloReceber);
    nfe.Open();
    if (nfe.IsEmpty())
        return true;
    if (nfe.FieldByName(QStringLiteral("situacao"))->AsString() == QLatin1String("A")
        || nfe.FieldByName(QStringLiteral("forma_emissao"))->AsInteger() != 1)
        return true;
    Aviso(QStringLiteral("ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !"),
          TituloAdvertencia, MB_ICONWARNING);
    return false;
}

bool NotaLiberadaImpressaoBoletos(qint64 sequencialNotaSaida)
{
    TQuery q;
    q.SQL.Add(QStringLiteral("SELECT min(tr.sequencial_titulo_receber) AS sequencial_titulo_receber"));
    q.SQL.Add(QStringLiteral("  FROM erp_fin.relacionamento_titulo_receber r"));
    q.SQL.Add(QStringLiteral("  JOIN erp_fin.titulo_receber tr ON tr.sequencial_titulo_receber = r.sequencial_titulo_receber"));
    q.SQL.Add(QStringLiteral("  JOIN erp_fin.banco bc ON bc.codigo_banco = tr.codigo_banco"));
    q.SQL.Add(QStringLiteral(" WHERE r.sequencial_nota_saida = :sequencial_nota_saida"));
    q.SQL.Add(QStringLiteral(" GROUP BY tr.id_especie_cobranca, ") + QLatin1String(ContaDoTitulo));
    q.SQL.Add(QStringLiteral(" ORDER BY 1"));
    q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsLargeInt(sequencialNotaSaida);
    q.Open();
    bool liberada = true;
    for (; !q.Eof(); q.Next())
        if (!TituloLiberadoImpressaoBoleto(
                q.FieldByName(QStringLiteral("sequencial_titulo_receber"))->AsLargeInt()))
            liberada = false;
    return liberada;
}

bool CategoriaPedidoAtiva(qint64 categoria)
{
    if (categoria == 0)
        return true;
    TQuery q;
    q.SQL.Add(QStringLiteral("SELECT ativa FROM erp_ven.categoria_pedido"));
    q.SQL.Add(QStringLiteral(" WHERE sequencial_categoria_pedido = :sequencial_categoria_pedido"));
    q.ParamByName(QStringLiteral("sequencial_categoria_pedido"))->SetAsLargeInt(categoria);
    q.Open();
    if (q.IsEmpty()) {
        Aviso(QStringLiteral("Categoria não cadastrada!"), QStringLiteral("Atenção"), MB_ICONWARNING);
        return false;
    }
    if (q.FieldByName(QStringLiteral("ativa"))->AsInteger() == 0) {
        Aviso(QStringLiteral("Atenção! Esta categoria está desativada!"), QStringLiteral("Atenção"),
              MB_ICONERROR);
        return false;
    }
    return true;
}

QString ValidaChaveAcesso(const QString &chave, int uf, const QString &cnpjCpf,
                          TDateTime dataEmissao, int modelo, int serie, int numero,
                          const QString &cnpjCpfAlternativo)
{
    if (chave.size() != 44)
        return QStringLiteral("Chave de Acesso deve possuir 44 dígitos") + QuebraLinha;
    if (CalculaModulo11(Copy(chave, 1, 43), 9, false) != Copy(chave, 44, 1))
        return QStringLiteral("Chave de Acesso Inválida!") + QuebraLinha;
    if (cnpjCpf.isEmpty())
        return {};

    QString mensagens;
    auto acrescenta = [&mensagens](const char16_t *texto) {
        mensagens += QString::fromUtf16(texto) + QuebraLinha;
    };
    if (StrToInt(Copy(chave, 1, 2)) != uf)
        acrescenta(u"   Estado inválido");
    if (Copy(chave, 5, 2) != FormatDateTime(QStringLiteral("MM"), dataEmissao))
        acrescenta(u"   Mês Inválido");
    if (Copy(chave, 3, 2) != FormatDateTime(QStringLiteral("YY"), dataEmissao))
        acrescenta(u"   Ano Inválido");
    const QString documentoChave = Copy(chave, 7, 14);
    int serieChave = 0;
    const bool serieDoFisco =
        TryStrToInt(Copy(chave, 23, 3), serieChave) && serieChave >= 890 && serieChave <= 899;
    if (documentoChave != ZerosEsquerda(cnpjCpf, 14)
        && (cnpjCpfAlternativo.isEmpty() || documentoChave != ZerosEsquerda(cnpjCpfAlternativo, 14))
        && !serieDoFisco)
        acrescenta(u"   CNPJ/CPF inválido");
    if (StrToInt(Copy(chave, 21, 2)) != modelo)
        acrescenta(u"   Modelo inválido");
    if (StrToInt(Copy(chave, 23, 3)) != serie)
        acrescenta(u"   Série inválida");
    if (StrToInt(Copy(chave, 26, 9)) != numero)
        acrescenta(u"   Número inválido");
    if (mensagens.isEmpty())
        return {};
    return QStringLiteral("Divergencia entre Chave de Acesso e Informação Digitada na Nota: ")
        + QuebraLinha + mensagens + QStringLiteral("Por Favor Corrija a Informação e Tente Novamente!");
}

bool CNPJValido(const QString &cnpj)
{
    TQuery q;
    q.SQL.Add(QStringLiteral("select /*PRG#4370*/ erp_mat.cnpj(:cnpj) \"valido\" from dual"));
    q.ParamByName(QStringLiteral("cnpj"))->SetAsString(cnpj);
    q.Open();
    return q.FieldByName(QStringLiteral("valido"))->AsString() != QLatin1String("N")
        && cnpj != QLatin1String("99.999.999/9999-99");
}

void ValidaPesagem(QString &mensagens, qint64 sequencialRomaneio, qint64 idPesagem)
{
    mensagens.clear();

    TQuery existe;
    existe.SQL.Add(QStringLiteral("SELECT 1 FROM erp_pec.pesagem WHERE id_pesagem = :id_pesagem"));
    existe.ParamByName(QStringLiteral("id_pesagem"))->SetAsLargeInt(idPesagem);
    existe.Open();
    if (existe.IsEmpty()) {
        mensagens += QStringLiteral("A Pesagem informada não está cadastrada!") + QuebraLinha;
        return;
    }

    // A weighing of today or of the three days before (any time of those days).
    TQuery p;
    p.SQL.Add(QStringLiteral("SELECT coalesce(p.tara, 0) AS tara, coalesce(p.cancelado, 0) AS cancelado,"));
    p.SQL.Add(QStringLiteral("       c.confere_faturamento, p.peso_bruto,"));
    p.SQL.Add(QStringLiteral("       pr.desabilitar_pesagem_balancao, pr.permite_pesagem_mult_romaneio"));
    p.SQL.Add(QStringLiteral("  FROM erp_pec.pesagem p"));
    p.SQL.Add(QStringLiteral("  JOIN erp_pec.categoria_pesagem c ON c.id_categoria_pesagem = p.id_categoria_pesagem"));
    p.SQL.Add(QStringLiteral("  JOIN erp_ven.parametros pr ON pr.codigo_empresa = p.codigo_empresa"));
    p.SQL.Add(QStringLiteral(" WHERE p.id_pesagem = :id_pesagem"));
    p.SQL.Add(QStringLiteral("   AND p.data_criacao >= current_date - 3"));
    p.SQL.Add(QStringLiteral("   AND p.data_criacao < current_date + 1"));
    p.ParamByName(QStringLiteral("id_pesagem"))->SetAsLargeInt(idPesagem);
    p.Open();
    if (p.IsEmpty()) {
        mensagens += QStringLiteral("A Pesagem informada foi criada a mais de 3 dias e não pode ser "
                                    "utilizada! Efetue uma nova pesagem!")
            + QuebraLinha;
        return;
    }

    if (p.FieldByName(QStringLiteral("cancelado"))->AsInteger() == 1)
        mensagens += QStringLiteral("Esta Pesagem está cancelada!") + QuebraLinha;

    if (p.FieldByName(QStringLiteral("permite_pesagem_mult_romaneio"))->AsInteger() == 0) {
        TQuery outro;
        outro.SQL.Add(QStringLiteral("SELECT r.sequencial_romaneio FROM erp_ven.romaneio r"));
        outro.SQL.Add(QStringLiteral(" WHERE r.id_pesagem = :id_pesagem"));
        outro.SQL.Add(QStringLiteral("   AND r.sequencial_romaneio <> :sequencial_romaneio"));
        outro.SQL.Add(QStringLiteral("   AND r.sequencial_romaneio_mestre IS DISTINCT FROM :sequencial_romaneio"));
        outro.SQL.Add(QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM erp_ven.romaneio m"));
        outro.SQL.Add(QStringLiteral("                    WHERE m.sequencial_romaneio = :sequencial_romaneio"));
        outro.SQL.Add(QStringLiteral("                      AND m.sequencial_romaneio_mestre = r.sequencial_romaneio)"));
        outro.SQL.Add(QStringLiteral(" ORDER BY r.sequencial_romaneio"));
        outro.ParamByName(QStringLiteral("id_pesagem"))->SetAsLargeInt(idPesagem);
        outro.ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsLargeInt(sequencialRomaneio);
        outro.Open();
        if (!outro.IsEmpty()) {
            mensagens += QStringLiteral("A Pesagem informada já está relacionada ao Romaneio: ")
                + outro.FieldByName(QStringLiteral("sequencial_romaneio"))->AsString()
                + QStringLiteral(". Verifique!") + QuebraLinha;
            return;
        }
    }

    if (p.FieldByName(QStringLiteral("tara"))->AsFloat() == 0)
        mensagens += QStringLiteral("Esta Pesagem não possui a tara informada!") + QuebraLinha;

    if (p.FieldByName(QStringLiteral("confere_faturamento"))->AsInteger() == 0
        && p.FieldByName(QStringLiteral("desabilitar_pesagem_balancao"))->AsInteger() == 0)
        mensagens += QStringLiteral("A categoria desta Pesagem não está configurada para estar "
                                    "disponível no Fechamento de Expedição! Verifique!");
}

void VerificaPermissaoCTe()
{
    TQuery q;
    q.SQL.Add(QStringLiteral("SELECT coalesce(cte_permitir_faturar, 1) AS permite"));
    q.SQL.Add(QStringLiteral("  FROM erp_rh.funcionario WHERE username = :username"));
    q.ParamByName(QStringLiteral("username"))->SetAsString(Trim(q.Database()->UserName()));
    q.Open();
    if (!q.IsEmpty() && q.FieldByName(QStringLiteral("permite"))->AsInteger() != 0)
        return;
    MessageDlg(QStringLiteral("O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de "
                              "Funcionário aba \"Permissões\" sub-aba \"CTe\". Por Favor Verifique!"),
               mtWarning, {mbOK});
    Abort();
}

QString RegiaoUFCliente(qint64 codigoCliente)
{
    TQuery cliente;
    cliente.SQL.Add(QStringLiteral("SELECT trim(uf) AS uf FROM erp_fin.cliente WHERE codigo_cliente = :codigo_cliente"));
    cliente.ParamByName(QStringLiteral("codigo_cliente"))->SetAsLargeInt(codigoCliente);
    cliente.Open();
    const QString uf = cliente.IsEmpty() ? QString() : cliente.FieldByName(QStringLiteral("uf"))->AsString();
    if (uf.isEmpty())
        return {};
    TQuery estado;
    estado.SQL.Add(QStringLiteral("SELECT codigo_regiao_uf FROM erp_mat.estado WHERE uf = :uf"));
    estado.ParamByName(QStringLiteral("uf"))->SetAsString(uf);
    estado.Open();
    return estado.IsEmpty() ? QString()
                            : estado.FieldByName(QStringLiteral("codigo_regiao_uf"))->AsString();
}

int VerificaLiberacaoVencimento(qint64 empresa, qint64 fornecedor, const QString &numeroTitulo,
                                const QString &usuario, TDateTime dataVencimento)
{
    TQuery q;
    q.SQL.Add(QStringLiteral("SELECT erp_fin.pkg_titulo_pagar__liberacaovencimentopagar("));
    q.SQL.Add(QStringLiteral("         :codigo_empresa, :codigo_fornecedor, :numero_titulo,"));
    q.SQL.Add(QStringLiteral("         :usuario_liberado, :data_vencimento) AS liberacao"));
    q.SQL.Add(QStringLiteral("  FROM dual"));
    q.ParamByName(QStringLiteral("codigo_empresa"))->SetAsLargeInt(empresa);
    q.ParamByName(QStringLiteral("codigo_fornecedor"))->SetAsLargeInt(fornecedor);
    q.ParamByName(QStringLiteral("numero_titulo"))->SetAsString(numeroTitulo);
    q.ParamByName(QStringLiteral("usuario_liberado"))->SetAsString(usuario);
    q.ParamByName(QStringLiteral("data_vencimento"))->SetAsDateTime(dataVencimento);
    q.Open();
    return q.FieldByName(QStringLiteral("liberacao"))->AsInteger();
}

QString FormataNumeroTitulo(const QString &numero, const QString &separador,
                            const QString &formato, qint64 empresa, int parcela)
{
    TQuery q;
    q.SQL.Add(QStringLiteral("SELECT erp_fin.pkg_titulo_receber__formatanumerotituloreceber("));
    q.SQL.Add(QStringLiteral("         :p_codigo_empresa, :p_numero_titulo, :p_parcela,"));
    q.SQL.Add(QStringLiteral("         :p_separador, :p_formato) AS numero_titulo"));
    q.SQL.Add(QStringLiteral("  FROM erp.config_erp"));
    q.ParamByName(QStringLiteral("p_codigo_empresa"))->SetAsLargeInt(empresa);
    q.ParamByName(QStringLiteral("p_numero_titulo"))->SetAsString(numero);
    q.ParamByName(QStringLiteral("p_parcela"))->SetAsInteger(parcela);
    q.ParamByName(QStringLiteral("p_separador"))->SetAsString(separador);
    q.ParamByName(QStringLiteral("p_formato"))->SetAsString(formato);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("numero_titulo"))->AsString();
}

qint64 ArredondaMoeda(double valor)
{
    const qint64 inteiro = Trunc(valor);
    if (valor > 0 && valor - double(inteiro) >= 0.5)
        return inteiro + 1;
    return inteiro;
}
